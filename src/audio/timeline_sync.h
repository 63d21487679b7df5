// Timeline sound on the logic thread: after every tick it is told which clips sound, with which
// sound and at which second, and it starts, keeps or stops the mixer's voices to match.
//
// A continuing voice is left alone while the mixer's clock keeps it within kJumpTolerance of its
// clip's playhead, so the jitter between ticks and audio blocks never resyncs it and it cannot
// drift: it plays on the audio clock. A go-to beyond the tolerance (or clocks that disagree by
// that much) cross-fades to the playhead's position.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "audio/mixer_port.h"
#include "audio/sound_bank.h"
#include "stage/clip_ref.h"

namespace audio {

struct TimelineVoice {
    stage::ClipId clip;
    std::string_view sound;  // name of a sound asset
    double seconds = 0;      // where in that sound the clip's playhead stands
};

class TimelineSync {
public:
    // Larger than a frame of the timeline plus an audio block, smaller than any go-to the
    // course makes between sentences.
    static constexpr double kJumpTolerance = 0.15;

    TimelineSync(MixerPort& port, SoundBank& sounds) : port_(port), sounds_(sounds) {}

    // The clips that sound now; every other voice fades out.
    void sync(std::span<const TimelineVoice> voices);
    // The mixer has let go of the voice: its sound may be released.
    void voiceReleased(std::uint32_t voice);
    // No voice plays or fades, and none waits for the mixer to let it go.
    bool idle() const { return playing_.empty() && releasing_.empty(); }

private:
    struct Playing {
        stage::ClipId clip;
        std::shared_ptr<const SoundData> sound;
        std::uint32_t voice = 0;
        std::int64_t anchorPosition = 0;  // the voice's frame when the mixer's clock read anchorClock
        std::uint64_t anchorClock = 0;
        std::uint64_t pass = 0;
    };
    struct Releasing {
        std::uint32_t voice = 0;
        std::shared_ptr<const SoundData> sound;
    };

    void start(Playing& playing, std::int64_t position, std::uint64_t clock);
    void stop(Playing& playing);
    bool full() const;

    MixerPort& port_;
    SoundBank& sounds_;
    std::vector<Playing> playing_;
    std::vector<Releasing> releasing_;
    std::uint32_t nextVoice_ = 1;
    std::uint64_t pass_ = 0;
};

}  // namespace audio
