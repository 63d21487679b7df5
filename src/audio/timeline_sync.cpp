// Matching the mixer's voices to the clips that sound.
#include "audio/timeline_sync.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {

constexpr auto kJumpFrames = static_cast<std::int64_t>(TimelineSync::kJumpTolerance * kMixRate);

}  // namespace

void TimelineSync::sync(std::span<const TimelineVoice> voices) {
    ++pass_;
    const std::uint64_t clock = port_.clock();
    for (const TimelineVoice& wanted : voices) {
        // A narration sound answers with the segment sounding now: crossing into the next
        // segment is a change of sound, and the voice starts afresh on it.
        LocatedSound located = sounds_.locate(wanted.sound, wanted.seconds);
        if (!located.sound) continue;
        std::shared_ptr<const SoundData> sound = std::move(located.sound);
        const auto expected = static_cast<std::int64_t>(std::llround(located.seconds * kMixRate));
        auto found = std::find_if(playing_.begin(), playing_.end(),
                                  [&](const Playing& playing) { return playing.clip == wanted.clip; });
        if (found != playing_.end() && found->pass == pass_) continue;
        if (found != playing_.end() && found->sound != sound) {
            stop(*found);
            playing_.erase(found);
            found = playing_.end();
        }
        if (found == playing_.end()) {
            if (full()) continue;
            found = playing_.insert(playing_.end(), Playing{wanted.clip, std::move(sound), 0, 0, 0, 0});
            start(*found, expected, clock);
        } else {
            const std::int64_t heard =
                found->anchorPosition + static_cast<std::int64_t>(clock - found->anchorClock);
            if (std::abs(expected - heard) > kJumpFrames && !full()) {
                stop(*found);
                start(*found, expected, clock);
            }
        }
        found->pass = pass_;
    }
    std::erase_if(playing_, [&](Playing& playing) {
        if (playing.pass == pass_) return false;
        stop(playing);
        return true;
    });
}

void TimelineSync::voiceReleased(std::uint32_t voice) {
    std::erase_if(releasing_, [voice](const Releasing& releasing) { return releasing.voice == voice; });
}

void TimelineSync::start(Playing& playing, std::int64_t position, std::uint64_t clock) {
    playing.voice = nextVoice_++;
    playing.anchorPosition = position;
    playing.anchorClock = clock;
    MixerCommand command;
    command.kind = MixerCommand::Kind::StartVoice;
    command.id = playing.voice;
    command.sound = playing.sound.get();
    command.position = position;
    port_.send(command);
}

// The mixer keeps reading the sound while it fades the voice out, so the sound is held until the
// mixer reports the voice released.
void TimelineSync::stop(Playing& playing) {
    MixerCommand command;
    command.kind = MixerCommand::Kind::StopVoice;
    command.id = playing.voice;
    port_.send(command);
    releasing_.push_back(Releasing{playing.voice, playing.sound});
}

bool TimelineSync::full() const { return playing_.size() + releasing_.size() >= Mixer::kMaxVoices; }

}  // namespace audio
