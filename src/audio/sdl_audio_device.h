// The course's sound and microphone on SDL: the default playback device at 44,100 Hz float
// stereo (or, with no device or the dummy driver, a silent clock that plays nothing but loses
// nothing), and the default capture device. The SDL platform forwards its sound and microphone
// calls here and calls pump() once per pass of the logic loop; all of it runs on that thread.
#pragma once

#include <SDL.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "audio/audio_engine.h"
#include "audio/mic_delivery.h"
#include "audio/sdl_capture.h"
#include "audio/silent_clock.h"
#include "content/package.h"
#include "platform/platform.h"
#include "stage/stage.h"

namespace audio {

class AudioDevice {
public:
    explicit AudioDevice(std::size_t soundBudgetBytes = SoundBank::kDefaultBudgetBytes);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // True when nothing is heard: no playback device, or the dummy driver.
    bool silent() const { return playback_ == 0; }
    // Registers every sound asset of the package; each is decoded when it first sounds.
    void addSounds(const content::Package& package);

    void setVolume(double factor) { engine_.setVolume(factor); }
    platform::ChannelId startSound(platform::SoundFeeder feeder, platform::SoundCompletion done) {
        return engine_.startSound(std::move(feeder), std::move(done));
    }
    void stopSound(platform::ChannelId channel) { engine_.stopSound(channel); }
    void syncTimeline(std::span<const stage::SoundingClip> clips) { engine_.syncTimeline(clips); }
    // Completion notices, channel feeding and microphone blocks.
    void pump();
    std::vector<std::string> takeProblems() { return engine_.takeProblems(); }

    // A desktop grants the microphone without asking.
    platform::MicPermission micPermission() const { return platform::MicPermission::Granted; }
    bool hasMicrophone() const { return SdlCapture::available(); }
    void setMicSettings(const platform::MicSettings& settings);
    // The capture device is open exactly while a receiver is attached.
    void attachMic(platform::MicReceiver receiver);
    void detachMic();

private:
    static void SDLCALL onPlayback(void* self, Uint8* stream, int length);

    AudioEngine engine_;
    MicDelivery mic_;
    SdlCapture capture_;
    bool audioInit_ = false;
    SDL_AudioDeviceID playback_ = 0;
    std::unique_ptr<SilentClock> silentClock_;
};

}  // namespace audio
