// The sound output fed on demand: requests of at most 8192 frames made when the buffered frames
// run low, every given frame played in order, the completion notice only after the last of them
// played, and a stop by hand that silences without a notice.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "mixer_harness.h"

namespace audio {
namespace {

using namespace audio::testing;

constexpr std::size_t kBlock = 512;

// Frame n of a take: left (n + 1) / 2^20, right its negative; exact in float.
float takeValue(std::size_t n) { return static_cast<float>(n + 1) / 1048576.0f; }

// Answers requests from a take of `length` frames, as the recorder does.
struct Take {
    Take(std::size_t length, const std::size_t& rendered) : length(length), rendered(rendered) {}

    platform::SoundFeeder feeder() {
        return [this](platform::SoundRequest& request) {
            asked.push_back(request.maxFrames);
            std::size_t given = 0;
            while (given < request.maxFrames && read < length) {
                request.write(takeValue(read), -takeValue(read));
                ++read;
                ++given;
            }
        };
    }
    platform::SoundCompletion completion() {
        return [this] { completions.push_back(rendered); };
    }

    std::size_t length;
    std::size_t read = 0;
    std::vector<std::size_t> asked;
    std::vector<std::size_t> completions;  // frames rendered when each notice came
    const std::size_t& rendered;
};

class OutputChannelsTest : public ::testing::Test {
protected:
    // One pass of the logic loop between two audio blocks.
    std::vector<float> step() {
        engine.pump();
        std::vector<float> out = render(engine, kBlock);
        played.insert(played.end(), out.begin(), out.end());
        rendered += kBlock;
        return out;
    }

    AudioEngine engine;
    std::vector<float> played;
    std::size_t rendered = 0;
};

struct LengthCase {
    const char* name;
    std::size_t frames;
    std::size_t requests;  // including the short or empty last answer
};

TEST_F(OutputChannelsTest, PlaysEveryFrameInOrderThenGivesOneNotice) {
    const LengthCase cases[] = {
        {"empty take", 0, 1},
        {"one frame", 1, 1},
        {"just under a block", 8191, 1},
        {"exactly a block, then an empty answer", 8192, 2},
        {"several blocks", 30000, 4},
    };
    for (const LengthCase& c : cases) {
        played.clear();
        rendered = 0;
        Take take(c.frames, rendered);
        engine.startSound(take.feeder(), take.completion());
        for (int i = 0; i < 200 && take.completions.empty(); ++i) step();
        step();
        ASSERT_EQ(take.completions.size(), 1u) << c.name;
        EXPECT_EQ(take.asked.size(), c.requests) << c.name;
        for (const std::size_t asked : take.asked) EXPECT_EQ(asked, 8192u) << c.name;
        // The notice comes with the first pump after the block that played the last frame.
        EXPECT_GE(take.completions[0], c.frames) << c.name << ": notice before the last frame played";
        EXPECT_LT(take.completions[0], c.frames + 2 * kBlock) << c.name << ": notice late";
        for (std::size_t n = 0; n < played.size() / 2; ++n) {
            const float left = n < c.frames ? takeValue(n) : 0.0f;
            ASSERT_EQ(played[2 * n], left) << c.name << ", frame " << n;
            ASSERT_EQ(played[2 * n + 1], -left) << c.name << ", frame " << n;
        }
    }
}

TEST_F(OutputChannelsTest, AsksOnlyFromThePumpAndOnlyWhenBufferedFramesRunLow) {
    Take take(100000, rendered);
    engine.startSound(take.feeder(), take.completion());
    EXPECT_TRUE(take.asked.empty()) << "asked inside startSound";
    engine.pump();
    ASSERT_EQ(take.asked.size(), 1u);
    engine.pump();
    EXPECT_EQ(take.asked.size(), 1u) << "asked again with a full block waiting";
    render(engine, 1);
    engine.pump();
    EXPECT_EQ(take.asked.size(), 2u) << "not asked once fewer than a block waited";
}

TEST_F(OutputChannelsTest, StopByHandSilencesAndGivesNoNotice) {
    Take take(100000, rendered);
    const platform::ChannelId channel = engine.startSound(take.feeder(), take.completion());
    for (int i = 0; i < 10; ++i) step();
    const std::size_t asked = take.asked.size();
    engine.stopSound(channel);
    const std::vector<float> out = step();
    for (std::size_t i = Mixer::kFadeFrames; i < kBlock; ++i) ASSERT_EQ(out[2 * i], 0.0f) << "frame " << i;
    for (int i = 0; i < 50; ++i) {
        for (const float value : step()) ASSERT_EQ(value, 0.0f);
    }
    EXPECT_TRUE(take.completions.empty());
    EXPECT_EQ(take.asked.size(), asked) << "a stopped channel was asked for more";
    engine.stopSound(channel);  // stopping twice changes nothing
}

TEST_F(OutputChannelsTest, AStopThatMeetsTheEndGivesNoNotice) {
    Take take(100, rendered);
    const platform::ChannelId channel = engine.startSound(take.feeder(), take.completion());
    engine.pump();
    render(engine, kBlock);  // the mixer has played everything and reported it
    engine.stopSound(channel);
    engine.pump();
    EXPECT_TRUE(take.completions.empty());
}

TEST_F(OutputChannelsTest, TheNoticeMayStopItsChannelAndStartANewOne) {
    Take first(300, rendered);
    Take second(200, rendered);
    platform::ChannelId channel = 0;
    channel = engine.startSound(first.feeder(), [&] {
        engine.stopSound(channel);
        channel = engine.startSound(second.feeder(), second.completion());
    });
    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(second.read, 200u);
    EXPECT_EQ(second.completions.size(), 1u);
}

TEST_F(OutputChannelsTest, ChannelsBeyondTheMixersRoomWaitTheirTurn) {
    std::vector<std::unique_ptr<Take>> takes;
    for (std::size_t i = 0; i < Mixer::kMaxChannels + 2; ++i) {
        takes.push_back(std::make_unique<Take>(1000, rendered));
        engine.startSound(takes.back()->feeder(), takes.back()->completion());
    }
    for (int i = 0; i < 20; ++i) step();
    for (std::size_t i = 0; i < takes.size(); ++i) {
        EXPECT_EQ(takes[i]->read, 1000u) << "channel " << i;
        EXPECT_EQ(takes[i]->completions.size(), 1u) << "channel " << i;
    }
}

TEST_F(OutputChannelsTest, FramesGivenBeyondTheAskedNumberStillPlay) {
    std::size_t next = 0;
    int notices = 0;
    engine.startSound(
        [&](platform::SoundRequest& request) {
            const std::size_t count = next == 0 ? request.maxFrames + 100 : 0;
            for (std::size_t i = 0; i < count; ++i, ++next) request.write(takeValue(next), 0);
        },
        [&] { ++notices; });
    for (int i = 0; i < 40 && notices == 0; ++i) step();
    ASSERT_EQ(notices, 1);
    for (std::size_t n = 0; n < 8292; ++n) ASSERT_EQ(played[2 * n], takeValue(n)) << "frame " << n;
}

}  // namespace
}  // namespace audio
