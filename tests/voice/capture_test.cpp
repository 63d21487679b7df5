// A take captured from the microphone: late calls of an ended attachment, the take's bound, and
// a microphone that goes away.
#include <gtest/gtest.h>

#include <optional>

#include "voice/capture.h"
#include "voice/watched_device.h"

namespace voice::testing {
namespace {

struct Heard {
    int full = 0;
    int lost = 0;
};

Capture::Notices counting(Heard& heard) {
    return {[&heard] { ++heard.full; }, [&heard] { ++heard.lost; }};
}

struct TakeCapture : ::testing::Test {
    WatchedDevice device;
    Heard heard;
};

TEST_F(TakeCapture, BlocksAndLossesOfAnEndedAttachmentChangeNothing) {
    std::optional<Capture> capture;
    capture.emplace(device, 1000);
    capture->attach(counting(heard));
    ASSERT_TRUE(device.headless.deliverMicBlock(ramp(10, 0)));
    capture->detach();
    capture->attach(counting(heard));
    EXPECT_TRUE(capture->take().empty()) << "each attachment starts a fresh take";
    ASSERT_TRUE(device.headless.deliverMicBlock(ramp(5, 100)));

    // The first attachment's receiver and loss notice, still held by a slow device.
    device.receivers.at(0)(ramp(7, 50));
    device.losses.at(0)();
    EXPECT_EQ(capture->take().samples(), ramp(5, 100));
    EXPECT_EQ(heard.lost, 0);
    EXPECT_TRUE(capture->attached());

    capture.reset();
    device.receivers.at(1)(ramp(7, 50));
    device.losses.at(1)();
    EXPECT_EQ(heard.lost, 0) << "nothing reaches a capture that is gone";
}

TEST_F(TakeCapture, ATakeIsFullWhenABlockReachesItsBoundOrDoesNotFitWhole) {
    constexpr std::size_t kChunk = TakeBuffer::kChunkSamples;
    struct Case {
        const char* what;
        std::size_t bound;
        std::vector<std::size_t> blocks;
        std::size_t kept;
        int full;
    };
    const Case cases[] = {
        {"short of the bound", 10, {4, 4}, 8, 0},
        {"a block that reaches the bound exactly", 10, {4, 6}, 10, 1},
        {"a block past the bound keeps what fits", 10, {4, 9}, 10, 1},
        {"an empty block, as a device's probe, says nothing", 10, {10, 0, 0}, 10, 1},
        {"a block after the take is full, before its holder stops", 10, {10, 3}, 10, 2},
        {"the bound one past a chunk's edge", kChunk + 1, {kChunk, 1}, kChunk + 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Heard counts;
        Capture capture(device, k.bound);
        capture.attach(counting(counts));
        float next = 0;
        for (const std::size_t size : k.blocks) {
            ASSERT_TRUE(device.headless.deliverMicBlock(ramp(size, next)));
            next += static_cast<float>(size);
        }
        EXPECT_EQ(capture.take().samples(), ramp(k.kept, 0));
        EXPECT_EQ(counts.full, k.full);
        EXPECT_TRUE(capture.attached()) << "the holder lets go, not the capture";
    }
}

TEST_F(TakeCapture, AMicrophoneThatGoesAwayEndsTheAttachmentAndLeavesTheTake) {
    Capture capture(device, 1000);
    capture.attach(counting(heard));
    ASSERT_TRUE(device.headless.deliverMicBlock(ramp(300, 1)));
    device.calls();
    ASSERT_TRUE(device.headless.loseMicrophone());
    EXPECT_EQ(heard.lost, 1);
    EXPECT_FALSE(capture.attached());
    EXPECT_EQ(capture.take().samples(), ramp(300, 1));
    device.losses.at(0)();
    EXPECT_EQ(heard.lost, 1) << "told once";
    capture.detach();
    EXPECT_EQ(device.calls(), "micDetach") << "the device is told even when it let go first";
}

}  // namespace
}  // namespace voice::testing
