// The logic thread's entry to the sound output.
#include "audio/audio_engine.h"

#include <algorithm>
#include <cmath>

namespace audio {

AudioEngine::AudioEngine(std::size_t soundBudgetBytes)
    : port_(mixer_), sounds_(soundBudgetBytes), timeline_(port_, sounds_), channels_(port_) {}

void AudioEngine::setVolume(double factor) {
    MixerCommand command;
    command.kind = MixerCommand::Kind::SetVolume;
    // A factor that is not a number silences rather than poisoning every sample.
    command.volume = std::isnan(factor) ? 0.0f : static_cast<float>(std::clamp(factor, 0.0, 1.0));
    port_.send(command);
}

platform::ChannelId AudioEngine::startSound(platform::SoundFeeder feeder, platform::SoundCompletion done) {
    return channels_.start(std::move(feeder), std::move(done));
}

void AudioEngine::stopSound(platform::ChannelId channel) { channels_.stop(channel); }

void AudioEngine::syncTimeline(std::span<const TimelineVoice> voices) { timeline_.sync(voices); }

void AudioEngine::syncTimeline(std::span<const stage::SoundingClip> clips) {
    voices_.clear();
    for (const stage::SoundingClip& clip : clips) {
        if (clip.segment) voices_.push_back(TimelineVoice{clip.clip, clip.segment->sound, clip.seconds});
    }
    timeline_.sync(voices_);
}

void AudioEngine::pump() {
    MixerNotice notice;
    while (port_.takeNotice(notice)) {
        if (notice.kind == MixerNotice::Kind::VoiceReleased) {
            timeline_.voiceReleased(notice.id);
        } else {
            channels_.channelReleased(notice.id);
        }
    }
    channels_.feed();
}

}  // namespace audio
