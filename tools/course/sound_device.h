// The course's sound and microphone in the window: the mixer played through SDL's default
// playback device at 44,100 Hz float stereo (or, with no device or the dummy driver, a silent
// clock that plays nothing but loses nothing), and the default capture device feeding the
// microphone's delivery. The window loop calls pump() once per pass; all of it runs on that
// thread but the device callbacks, which only move samples.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "audio/audio_engine.h"
#include "audio/mic_delivery.h"
#include "silent_clock.h"
#include "content/package.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_capture.h"
#include "platform/sdl/sdl_playback.h"
#include "stage/stage.h"

namespace window {

class SoundDevice final : public platform::SoundPort {
public:
    explicit SoundDevice(std::size_t soundBudgetBytes = audio::SoundBank::kDefaultBudgetBytes);
    ~SoundDevice() override;
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // True when nothing is heard: no playback device, or the dummy driver.
    bool silent() const { return !playback_.playing(); }
    // Registers every sound asset of the package; each is decoded when it first sounds.
    void addSounds(const content::Package& package);

    void setVolume(double factor) override { engine_.setVolume(factor); }
    platform::ChannelId startSound(platform::SoundFeeder feeder, platform::SoundCompletion done) override {
        const platform::ChannelId channel = engine_.startSound(std::move(feeder), std::move(done));
        keepTime();
        return channel;
    }
    void stopSound(platform::ChannelId channel) override { engine_.stopSound(channel); }
    void syncTimeline(std::span<const stage::SoundingClip> clips) {
        engine_.syncTimeline(clips);
        keepTime();
    }
    // Completion notices, channel feeding and microphone blocks.
    void pump();
    // Whether pump() must run soon: sound plays or fades, or the microphone delivers. While
    // not, the window's loop may sleep until an event.
    bool needsClock() const { return engine_.needsClock() || mic_.attached() || micLostPending_; }
    // What went wrong with the sound since the last call, the device's own trouble first.
    std::vector<std::string> takeProblems();

    // A desktop grants the microphone without asking.
    platform::MicPermission micPermission() override { return platform::MicPermission::Granted; }
    void requestMicPermission() override {}
    bool hasMicrophone() override { return sdl::SdlCapture::available(); }
    void setMicSettings(const platform::MicSettings& settings) override;
    // The capture device is open exactly while a receiver is attached. A device that will not
    // open counts as one that went away: the receiver is told at the next pump().
    void attachMic(platform::MicReceiver receiver, platform::MicLost lost) override;
    void detachMic() override;
    // SDL reports that the device `which` went away; when it is the open capture device, what
    // it captured is delivered, the receiver is detached and told.
    void captureDeviceRemoved(SDL_AudioDeviceID which);
    // The playback device went away: the silent clock takes over, so that what plays on
    // demand still ends and gives its notice, and the learner is told once.
    void playbackDeviceRemoved(SDL_AudioDeviceID which);
    // The SDL id of the open capture device, 0 when none is open.
    SDL_AudioDeviceID captureDevice() const { return capture_.device(); }
    SDL_AudioDeviceID playbackDevice() const { return playback_.device(); }

private:
    void loseMic();
    // The silent clock runs while the mixer has work, and rests while it has none.
    void keepTime() {
        if (silentClock_) silentClock_->setNeeded(engine_.needsClock());
    }

    audio::AudioEngine engine_;
    audio::MicDelivery mic_;
    platform::MicLost micLost_;
    bool micLostPending_ = false;  // told at the next pump(), never inside attachMic
    // Declared in the order they must start; they stop in reverse, the capture device first.
    sdl::SdlPlayback playback_;
    sdl::SdlCapture capture_;
    std::unique_ptr<audio::SilentClock> silentClock_;
    bool deviceProblemTold_ = false;
};

}  // namespace window
