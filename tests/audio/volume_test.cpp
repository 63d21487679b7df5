// The global volume: one factor on everything the mixer plays, sounds already playing included.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mixer_harness.h"

namespace audio {
namespace {

using namespace audio::testing;

// A timeline voice and an on-demand channel together, so the factor is seen on both.
class Scene {
public:
    explicit Scene(bool withVoice = true) : withVoice(withVoice) {
        engine.sounds().add("saw", sawtooth(kMixRate));
        engine.startSound(
            [this](platform::SoundRequest& request) {
                for (std::size_t i = 0; i < request.maxFrames; ++i, ++fed) {
                    request.write(static_cast<float>(fed % 1000) / 4096.0f, -0.125f);
                }
            },
            [] {});
    }
    // One tick: the voice's clip has moved on by the block rendered before.
    std::vector<float> block() {
        const TimelineVoice voice{clip(1), "saw",
                                  0.25 + seconds(static_cast<std::int64_t>(blocks++ * kBlock))};
        engine.syncTimeline(std::span<const TimelineVoice>(&voice, withVoice ? 1 : 0));
        engine.pump();
        return render(engine, kBlock);
    }

    bool withVoice;

    static constexpr std::size_t kBlock = 1024;
    AudioEngine engine;
    std::size_t fed = 0;
    std::size_t blocks = 0;
};

struct VolumeCase {
    double factor;
    float applied;
};

TEST(Volume, ScalesSoundsAlreadyPlaying) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const VolumeCase cases[] = {{1.0, 1.0f}, {0.5, 0.5f},  {0.0, 0.0f}, {0.3, 0.3f},
                                {2.0, 1.0f}, {-1.0, 0.0f}, {nan, 0.0f}};
    for (const VolumeCase& c : cases) {
        Scene full;
        Scene scaled;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(full.block(), scaled.block()) << "before the change, factor " << c.factor;
        scaled.engine.setVolume(c.factor);
        for (int i = 0; i < 3; ++i) {
            const std::vector<float> reference = full.block();
            const std::vector<float> out = scaled.block();
            for (std::size_t n = 0; n < out.size(); ++n) {
                ASSERT_EQ(out[n], reference[n] * c.applied) << "factor " << c.factor << ", sample " << n;
            }
        }
    }
}

TEST(Volume, HalfIsExactlyHalfAndZeroIsSilence) {
    Scene full;
    Scene half;
    Scene silent;
    half.engine.setVolume(0.5);
    silent.engine.setVolume(0);
    const std::vector<float> reference = full.block();
    const std::vector<float> halved = half.block();
    const std::vector<float> nothing = silent.block();
    bool heard = false;
    for (std::size_t n = 0; n < reference.size(); ++n) {
        ASSERT_EQ(halved[n] * 2, reference[n]) << "sample " << n;
        ASSERT_EQ(nothing[n], 0.0f) << "sample " << n;
        heard = heard || reference[n] != 0.0f;
    }
    EXPECT_TRUE(heard);
}

TEST(Volume, BackUpAtOnceAfterSilence) {
    Scene full;
    Scene dragged;
    dragged.engine.setVolume(0);
    full.block();
    dragged.block();
    dragged.engine.setVolume(1);
    EXPECT_EQ(dragged.block(), full.block());
}

// More commands than the mixer's queue holds, sent while it does not run: none is lost, and once
// they have reached the mixer the last one holds.
TEST(Volume, TheLastOfManyChangesWinsEvenBeyondTheQueuesRoom) {
    Scene full(false);
    Scene changed(false);
    for (int i = 0; i < 5000; ++i) changed.engine.setVolume(i % 2 ? 1.0 : 0.0);
    changed.engine.setVolume(0.5);
    std::vector<float> reference;
    std::vector<float> out;
    for (int i = 0; i < 10; ++i) {
        reference = full.block();
        out = changed.block();
    }
    for (std::size_t n = 0; n < out.size(); ++n) ASSERT_EQ(out[n], reference[n] * 0.5f) << "sample " << n;
}

}  // namespace
}  // namespace audio
