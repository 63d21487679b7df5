// Everything of the sound output that is not the device: the mixer that the audio thread renders,
// and the logic thread's side of it (timeline sound, on-demand channels, volume, the sounds).
// The device owner calls mixer().render() from its audio thread; every other call is made on the
// logic thread, and pump() once per pass of its loop.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "audio/mixer_port.h"
#include "audio/output_channels.h"
#include "audio/sound_bank.h"
#include "audio/timeline_sync.h"
#include "platform/platform.h"
#include "stage/stage.h"

namespace audio {

class AudioEngine {
public:
    explicit AudioEngine(std::size_t soundBudgetBytes = SoundBank::kDefaultBudgetBytes);
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    Mixer& mixer() { return mixer_; }
    SoundBank& sounds() { return sounds_; }

    // The global factor, 0 silence to 1 full, for what plays now and later.
    void setVolume(double factor);
    platform::ChannelId startSound(platform::SoundFeeder feeder, platform::SoundCompletion done);
    void stopSound(platform::ChannelId channel);
    // After every tick: the clips that sound now.
    void syncTimeline(std::span<const TimelineVoice> voices);
    void syncTimeline(std::span<const stage::SoundingClip> clips);
    // Takes the mixer's notices (completion notices are given from here) and feeds the channels.
    void pump();
    // Whether pump() has work to come: a timeline voice or an on-demand channel is playing,
    // fading or waiting to be let go. While none is, the logic thread need not wake for sound.
    bool needsClock() const { return !timeline_.idle() || !channels_.idle(); }
    // Sounds that could not be played, each named with what is wrong, since the last call.
    std::vector<std::string> takeProblems() { return sounds_.takeProblems(); }

private:
    Mixer mixer_;
    MixerPort port_;
    SoundBank sounds_;
    TimelineSync timeline_;
    OutputChannels channels_;
    std::vector<TimelineVoice> voices_;  // syncTimeline's conversion, reused
};

}  // namespace audio
