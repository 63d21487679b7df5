// Joining the mixer and the microphone's delivery to SDL's devices.
#include "sound_device.h"

#include <utility>

#include "audio/package_sounds.h"

namespace window {

SoundDevice::SoundDevice(std::size_t soundBudgetBytes)
    : engine_(soundBudgetBytes),
      playback_(audio::kMixRate, [this](float* samples, std::size_t frames) { engine_.mixer().render(samples, frames); }),
      // Samples that do not fit are dropped: a stalled logic thread loses input, never blocks capture.
      capture_([this](std::span<const float> samples) { mic_.ring().push(samples); }) {
    if (!playback_.playing()) silentClock_ = std::make_unique<audio::SilentClock>(engine_.mixer());
}

SoundDevice::~SoundDevice() {
    // Closed by hand because members are destroyed in reverse order, which would end the silent
    // clock before the capture. Both stop here while the engine they work beside still exists.
    capture_.close();
    silentClock_.reset();
}

void SoundDevice::addSounds(const content::Package& package) { audio::addPackageSounds(engine_.sounds(), package); }

std::vector<std::string> SoundDevice::takeProblems() {
    std::vector<std::string> problems;
    if (!deviceProblemTold_ && !playback_.problem().empty())
        problems.push_back(playback_.problem() + "; the course runs on without sound");
    // Set even when there was nothing to tell; only playbackDeviceRemoved() clears it, so the
    // device's trouble is not repeated on each pass.
    deviceProblemTold_ = true;
    for (std::string& problem : engine_.takeProblems()) problems.push_back(std::move(problem));
    return problems;
}

void SoundDevice::pump() {
    engine_.pump();
    mic_.pump();
    // Cleared before loseMic() runs the callback, since that callback may attach again and set the
    // flag anew for the next pump.
    if (micLostPending_) {
        micLostPending_ = false;
        loseMic();
    }
    keepTime();
}

void SoundDevice::setMicSettings(const platform::MicSettings& settings) {
    mic_.setSettings(settings);
    // A closed device is left closed: attachMic() reads the stored settings when it opens one.
    if (capture_.isOpen() && capture_.rate() != audio::captureRate(settings.rateKhz)) {
        capture_.open(audio::captureRate(settings.rateKhz));
    }
}

void SoundDevice::attachMic(platform::MicReceiver receiver, platform::MicLost lost) {
    mic_.attach(std::move(receiver));
    micLost_ = std::move(lost);
    micLostPending_ = false;
    if (!capture_.isOpen() && !capture_.open(audio::captureRate(mic_.settings().rateKhz))) micLostPending_ = true;
}

void SoundDevice::detachMic() {
    capture_.close();
    mic_.detach();
    // With the callback and the flag both gone, a failed open that was still waiting for pump() is
    // never reported.
    micLost_ = nullptr;
    micLostPending_ = false;
}

void SoundDevice::captureDeviceRemoved(SDL_AudioDeviceID which) {
    // An id of 0 stands for no open device, so it must not match a closed capture.
    if (which == 0 || which != capture_.device()) return;
    mic_.pump();  // what was captured before it went belongs to the take
    loseMic();
}

void SoundDevice::playbackDeviceRemoved(SDL_AudioDeviceID which) {
    if (which == 0 || which != playback_.device()) return;
    playback_.lost();
    deviceProblemTold_ = false;
    // A clock that already runs is kept, as two would render the same mixer at double pace.
    if (!silentClock_) silentClock_ = std::make_unique<audio::SilentClock>(engine_.mixer());
}

void SoundDevice::loseMic() {
    // Taken out first and called last, so the callback finds the microphone detached and may
    // attach again without this call undoing it.
    const platform::MicLost lost = std::exchange(micLost_, nullptr);
    capture_.close();
    mic_.detach();
    if (lost) lost();
}

}  // namespace window
