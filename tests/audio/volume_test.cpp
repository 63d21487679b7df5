// The global volume: one factor on everything the mixer plays, sounds already playing included.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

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

// The factors are set one after another, a block rendered between each; from the block right
// after the last, the output is the reference scaled by `applied`, sample for sample. The reference must be heard,
// or the comparison would prove nothing.
TEST(Volume, ScalesSoundsAlreadyPlaying) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<double> factors;
        float applied;
    };
    const Case cases[] = {
        {"full", {1.0}, 1.0f},          {"half is exactly half", {0.5}, 0.5f}, {"zero is silence", {0.0}, 0.0f},
        {"a third", {0.3}, 0.3f},       {"above full is full", {2.0}, 1.0f},   {"below zero is silence", {-1.0}, 0.0f},
        {"not a number is silence", {nan}, 0.0f},
        {"back up at once after silence", {0.0, 1.0}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene full;
        Scene scaled;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(full.block(), scaled.block()) << "before the change";
        for (std::size_t i = 0; i < c.factors.size(); ++i) {
            if (i > 0) {
                full.block();
                scaled.block();
            }
            scaled.engine.setVolume(c.factors[i]);
        }
        bool heard = false;
        for (int i = 0; i < 3; ++i) {
            const std::vector<float> reference = full.block();
            const std::vector<float> out = scaled.block();
            for (std::size_t n = 0; n < out.size(); ++n) {
                ASSERT_EQ(out[n], reference[n] * c.applied) << "sample " << n;
                heard = heard || reference[n] != 0.0f;
            }
        }
        EXPECT_TRUE(heard);
    }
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
