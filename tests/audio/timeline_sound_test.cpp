// Timeline sound: voices start at their clip's position, jump on a go-to, fade out on a stop,
// and hold to the playhead without drifting over a 13-minute track.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "mixer_harness.h"

namespace audio {
namespace {

using namespace audio::testing;

constexpr std::size_t kFade = Mixer::kFadeFrames;

class TimelineSound : public ::testing::Test {
protected:
    void SetUp() override {
        engine.sounds().add("saw", sawtooth(60 * kMixRate));
        engine.sounds().add("quarter", constant(kMixRate, 8192));
    }
    void sync(std::initializer_list<TimelineVoice> voices) {
        engine.syncTimeline(std::span<const TimelineVoice>(voices.begin(), voices.size()));
        engine.pump();
    }
    // Frames of `out` from `from` on play the sawtooth from `frame` on, without a break.
    static ::testing::AssertionResult playsFrom(const std::vector<float>& out, std::size_t from,
                                                std::int64_t frame) {
        for (std::size_t i = from; i < out.size() / 2; ++i) {
            const std::int64_t want = (frame + static_cast<std::int64_t>(i - from)) % kSawPeriod;
            if (sawFrame(out[2 * i]) != want || out[2 * i + 1] != out[2 * i]) {
                return ::testing::AssertionFailure() << "output frame " << i << " is sawtooth frame "
                                                     << sawFrame(out[2 * i]) << ", expected " << want;
            }
        }
        return ::testing::AssertionSuccess();
    }

    AudioEngine engine;
};

TEST_F(TimelineSound, StartsAtItsClipsPositionAfterAFadeIn) {
    sync({{clip(1), "saw", 2.0}});
    const std::vector<float> out = render(engine, 2048);
    EXPECT_TRUE(playsFrom(out, kFade, 2 * kMixRate + static_cast<std::int64_t>(kFade)));
    const float firstSample = static_cast<float>((2 * kMixRate) % kSawPeriod - kSawPeriod / 2) / 32768.0f;
    EXPECT_NEAR(out[0], firstSample / kFade, 1e-7f) << "the first frame is not faded in";
}

struct ShiftCase {
    double shift;  // seconds the playhead moves away from where the sound has got to
    bool jumps;
};

TEST_F(TimelineSound, JumpsOnlyWhenThePlayheadMovesBeyondTheTolerance) {
    const ShiftCase cases[] = {{0.04, false}, {-0.04, false}, {0.14, false}, {-0.14, false},
                               {0.16, true},  {-0.5, true},   {30.0, true}};
    std::uint32_t index = 1;
    for (const ShiftCase c : cases) {
        const stage::ClipId id = clip(index++);
        const std::int64_t start = 10 * kMixRate;
        sync({{id, "saw", seconds(start)}});
        render(engine, 4096);
        const std::int64_t reached = start + 4096;
        const std::int64_t target = reached + std::llround(c.shift * kMixRate);
        sync({{id, "saw", seconds(target)}});
        const std::vector<float> out = render(engine, 2048);
        if (c.jumps) {
            EXPECT_TRUE(playsFrom(out, kFade, target + static_cast<std::int64_t>(kFade)))
                << "shift " << c.shift;
        } else {
            EXPECT_TRUE(playsFrom(out, 0, reached)) << "shift " << c.shift;
        }
        sync({});
        render(engine, 1024);
        engine.pump();
    }
}

TEST_F(TimelineSound, StopFadesOutWithinAFewMilliseconds) {
    sync({{clip(1), "saw", 1.0}});
    const std::vector<float> before = render(engine, 2048);
    sync({});
    const std::vector<float> out = render(engine, 2048);
    const std::int64_t next = kMixRate + 2048;
    for (std::size_t i = 0; i < kFade; ++i) {
        const float full =
            static_cast<float>((next + static_cast<std::int64_t>(i)) % kSawPeriod - kSawPeriod / 2) /
            32768.0f;
        const float envelope = static_cast<float>(kFade - 1 - i) / kFade;
        ASSERT_NEAR(out[2 * i], full * envelope, 1e-6f) << "fade frame " << i;
    }
    for (std::size_t i = kFade; i < 2048; ++i)
        ASSERT_EQ(out[2 * i], 0.0f) << "frame " << i << " after the fade";
    EXPECT_NE(before.back(), 0.0f);
}

TEST_F(TimelineSound, PlayAfterStopStartsWhereThePlayheadStands) {
    sync({{clip(1), "saw", 1.0}});
    render(engine, 2048);
    sync({});
    render(engine, 4096);
    sync({{clip(1), "saw", 5.0}});
    EXPECT_TRUE(playsFrom(render(engine, 2048), kFade, 5 * kMixRate + static_cast<std::int64_t>(kFade)));
}

// Each stop frees its voice once faded, so a clip played and stopped far more often than the
// mixer has voices still sounds.
TEST_F(TimelineSound, StopsAndStartsWithoutEndNeverRunOutOfVoices) {
    for (int i = 0; i < 4 * static_cast<int>(Mixer::kMaxVoices); ++i) {
        sync({{clip(1), "saw", 1.0}});
        render(engine, 1024);
        sync({});
        render(engine, 1024);
    }
    sync({{clip(1), "saw", 3.0}});
    EXPECT_TRUE(playsFrom(render(engine, 2048), kFade, 3 * kMixRate + static_cast<std::int64_t>(kFade)));
}

TEST_F(TimelineSound, ANewSoundOnTheSameClipReplacesTheOld) {
    sync({{clip(1), "saw", 1.0}});
    render(engine, 2048);
    sync({{clip(1), "quarter", 0.0}});
    const std::vector<float> out = render(engine, 2048);
    for (std::size_t i = kFade; i < 2048; ++i) ASSERT_EQ(out[2 * i], 0.25f) << "frame " << i;
}

TEST_F(TimelineSound, ClipsSoundTogether) {
    sync({{clip(1), "quarter", 0.0}, {clip(2), "quarter", 0.5}});
    const std::vector<float> out = render(engine, 2048);
    for (std::size_t i = kFade; i < 2048; ++i) ASSERT_EQ(out[2 * i + 1], 0.5f) << "frame " << i;
}

TEST_F(TimelineSound, AMissingSoundIsSilentAndReportedOnce) {
    sync({{clip(1), "nowhere", 0.0}});
    sync({{clip(1), "nowhere", 0.1}});
    for (const float value : render(engine, 1024)) ASSERT_EQ(value, 0.0f);
    const std::vector<std::string> problems = engine.takeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("\"nowhere\""), std::string::npos) << problems[0];
}

// Thirteen minutes of ticks at 24 per second, each a jittered moment between the audio blocks
// (as a logic thread sees them), against the mixer rendering 1024-frame blocks.
struct DriftCase {
    const char* name;
    double tickStretch;  // audio seconds per second of the logic clock
    bool continuous;     // the sound never needs a resync
};

TEST(TimelineDrift, ThirteenMinutesHoldToThePlayhead) {
    constexpr double kFrameRate = 24;
    constexpr std::int64_t kTicks = 13 * 60 * 24;
    constexpr std::size_t kBlock = 1024;
    const DriftCase cases[] = {
        {"same clock, jitter up to a frame", 1.0, true},
        {"logic clock 0.2% slow", 1.002, false},
        {"logic clock 0.2% fast", 0.998, false},
    };
    for (const DriftCase& c : cases) {
        AudioEngine engine;
        engine.sounds().add("track", sawtooth(14 * 60 * kMixRate));
        std::uint32_t noise = 12345;
        std::vector<float> block(2 * kBlock);
        std::int64_t breaks = 0;
        std::int64_t worst = 0;
        std::int64_t previous = -1;
        std::uint64_t rendered = 0;
        for (std::int64_t tick = 0; tick < kTicks; ++tick) {
            noise = noise * 1664525u + 1013904223u;
            const double jitter = static_cast<double>(noise >> 8) / static_cast<double>(1u << 24);
            const double when = (static_cast<double>(tick) + jitter) / kFrameRate * c.tickStretch;
            while (static_cast<double>(rendered + kBlock) <= when * kMixRate) {
                engine.mixer().render(block.data(), kBlock);
                for (std::size_t i = 0; i < kBlock; ++i) {
                    if (rendered + i < kFade) continue;  // fading in: the values name no frame
                    const std::int64_t frame = sawFrame(block[2 * i]);
                    if (previous >= 0 && frame != (previous + 1) % kSawPeriod) ++breaks;
                    previous = frame;
                }
                rendered += kBlock;
            }
            const std::int64_t expected = std::llround(static_cast<double>(tick) / kFrameRate * kMixRate);
            if (previous >= 0) {
                // Where the next rendered frame will come from, against where the playhead is.
                const std::int64_t heard = unwrapNear(previous + 1, expected);
                worst = std::max(worst, std::abs(heard - expected));
            }
            const TimelineVoice voice{clip(1), "track", static_cast<double>(tick) / kFrameRate};
            engine.syncTimeline(std::span<const TimelineVoice>(&voice, 1));
            engine.pump();
        }
        const auto tolerance = static_cast<std::int64_t>(TimelineSync::kJumpTolerance * kMixRate);
        // Between two checks the audio may run up to two frames of the timeline and a block ahead.
        const auto slack =
            static_cast<std::int64_t>(2 * kMixRate / kFrameRate) + static_cast<std::int64_t>(kBlock);
        EXPECT_LE(worst, tolerance + slack) << c.name;
        if (c.continuous) {
            EXPECT_EQ(breaks, 0) << c.name;
        } else {
            EXPECT_GT(breaks, 1) << c.name << ": clocks that disagree must be brought back together";
        }
    }
}

}  // namespace
}  // namespace audio
