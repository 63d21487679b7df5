// The recording platform's scripted microphone and sound output, which the simulator and the
// recorder's tests rely on.
#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/headless_platform.h"

namespace platform {
namespace {

// A feeder that hands out `total` frames whose left value counts up from 0.
struct CountingFeeder {
    std::size_t total;
    // Kept between calls, so the next block goes on from the value where the last one stopped.
    std::size_t given = 0;
    void operator()(SoundRequest& request) {
        // Ends at whichever comes first, the room in the request or the total. Writing fewer than
        // maxFrames frames is how a feeder says the sound is over.
        for (std::size_t i = 0; i < request.maxFrames && given < total; ++i, ++given)
            request.write(static_cast<float>(given), -1);
    }
};

TEST(HeadlessOutput, PullsBlocksOfAtMost8192FramesAndEndsAfterAShortAnswer) {
    HeadlessPlatform platform;
    int completions = 0;
    // Shared, because the function object given to startSound may be copied; each copy then
    // advances the same count.
    auto feeder = std::make_shared<CountingFeeder>(CountingFeeder{10000});
    platform.startSound([feeder](SoundRequest& r) { (*feeder)(r); }, [&] { ++completions; });

    const auto first = platform.pullOutput();
    ASSERT_TRUE(first);
    // Of the 10000 frames the first pull takes 8192, valued 0 to 8191, and the second the
    // remaining 1808. As 1808 is short of a full block, that pull also ends the sound.
    EXPECT_EQ(first->frames, 8192u);
    EXPECT_EQ(first->firstLeft, 0.f);
    EXPECT_EQ(first->lastLeft, 8191.f);
    EXPECT_EQ(completions, 0);

    const auto second = platform.pullOutput();
    EXPECT_EQ(second->frames, 10000u - 8192u);
    EXPECT_EQ(completions, 1) << "a short answer ends the sound and gives its notice at once";
    EXPECT_FALSE(platform.pullOutput()) << "no sound plays any more";
}

TEST(HeadlessOutput, AnEmptyAnswerHasNoValuesAndAStopGivesNoNotice) {
    HeadlessPlatform platform;
    int completions = 0;
    // A feeder that writes nothing gives the shortest possible answer, so the first pull ends the
    // sound and the notice comes.
    platform.startSound([](SoundRequest&) {}, [&] { ++completions; });
    const auto empty = platform.pullOutput();
    EXPECT_EQ(empty->frames, 0u);
    // Empty and not 0, so a block without frames can be told from one that starts with silence.
    EXPECT_FALSE(empty->firstLeft);
    EXPECT_EQ(completions, 1);

    // Stopped before any pull, so this feeder is never asked; the count of completions stays at
    // the one from the first sound.
    const ChannelId channel = platform.startSound([](SoundRequest& r) { r.write(1, 1); }, [&] { ++completions; });
    platform.stopSound(channel);
    EXPECT_FALSE(platform.pullOutput());
    EXPECT_EQ(completions, 1);
    // The first sound's natural end leaves no entry in the log: only the two starts and the
    // explicit stop do.
    EXPECT_EQ(platform.takeCalls(), (std::vector<std::string>{"{\"call\":\"soundStart\"}", "{\"call\":\"soundStart\"}",
                                                              "{\"call\":\"soundStop\"}"}));
}

TEST(HeadlessMicrophone, DeliversBlocksOnlyToAnAttachedReceiverOfAPresentMicrophone) {
    HeadlessPlatform platform;
    std::vector<float> heard;
    // Nothing is attached yet, so the block is refused and not kept for a later receiver.
    EXPECT_FALSE(platform.deliverMicBlock({1, 2}));
    platform.attachMic([&](std::span<const float> block) { heard.insert(heard.end(), block.begin(), block.end()); },
                       [] {});
    EXPECT_TRUE(platform.deliverMicBlock({1, 2}));
    // The receiver stays attached while the state changes, so the refusal that follows is due to
    // the missing microphone alone.
    platform.setMicState(MicState::None);
    EXPECT_FALSE(platform.hasMicrophone());
    EXPECT_FALSE(platform.deliverMicBlock({3}));
    platform.setMicState(MicState::Denied);
    EXPECT_EQ(platform.micPermission(), MicPermission::Denied);
    platform.detachMic();
    EXPECT_FALSE(platform.deliverMicBlock({4}));
    // The refused blocks 3 and 4 never reached the receiver, so a false result means that nothing
    // was delivered.
    EXPECT_EQ(heard, (std::vector<float>{1, 2}));
}

TEST(HeadlessMicrophone, ALostMicrophoneEndsDeliveryAndTellsTheReceiverOnce) {
    HeadlessPlatform platform;
    int lost = 0;
    std::vector<float> heard;
    platform.attachMic([&](std::span<const float> block) { heard.insert(heard.end(), block.begin(), block.end()); },
                       [&] { ++lost; });
    EXPECT_TRUE(platform.deliverMicBlock({1}));
    // True means a receiver was attached and has been told. The loss also detaches it, so the
    // second call below returns false and leaves the count at 1.
    EXPECT_TRUE(platform.loseMicrophone());
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(platform.hasMicrophone());
    EXPECT_FALSE(platform.deliverMicBlock({2}));
    EXPECT_FALSE(platform.loseMicrophone()) << "nothing was attached any more";
    EXPECT_EQ(lost, 1);

    // Brings the microphone back after the loss, so that the next check turns on detachMic and not
    // on a microphone that is still missing.
    platform.setMicState(MicState::Granted);
    platform.attachMic([](std::span<const float>) {}, [&] { ++lost; });
    platform.detachMic();
    EXPECT_FALSE(platform.loseMicrophone());
    EXPECT_EQ(lost, 1) << "a detached receiver is not told";
    EXPECT_EQ(heard, (std::vector<float>{1}));
}

}  // namespace
}  // namespace platform
