// A take that ends by itself: at its longest, when memory runs out, and when the microphone
// goes away. Each ends as the learner's own stop would and keeps what was captured.
#include "recorder/failing_allocations.h"
#include "recorder/recorder_run.h"

namespace recorder::testing {
namespace {

// Three minutes at 44,100 samples a second.
constexpr std::size_t kLongestTake = 180 * 44100;

// The limit is 180 * 44100 = 7938000 samples. The first block leaves room for 100, so the second
// one's 1000 are cut to 100 and the other 900 dropped. A float holds whole numbers exactly up to
// 16777216, so the last sample can be compared as 7937999.
TEST(RecorderTakeLimits, ATakeStopsByItselfAtThreeMinutesAndKeepsThemWhole) {
    RecorderRun run;
    run.open();
    run.tapRecord();
    ASSERT_TRUE(run.say(ramp(kLongestTake - 100, 0)));
    EXPECT_EQ(run.seen(), kRecordingFirstTake) << "100 samples short of the limit";
    // The log is read and thrown away so that the comparison below sees just the calls the next
    // block causes.
    run.calls();
    ASSERT_TRUE(run.say(ramp(1000, kLongestTake - 100)));
    EXPECT_EQ(run.calls(), "{\"call\":\"micDetach\"}");
    EXPECT_EQ(run.seen(), kHoldingATake) << "stopped as by the learner";
    run.tapPlay();
    const auto played = run.playToEnd();
    EXPECT_EQ(played.frames, kLongestTake);
    EXPECT_EQ(played.first, 0.0f);
    EXPECT_EQ(played.last, static_cast<float>(kLongestTake - 1));
}

// The record toggle is hidden while a take plays, so the limit makes a stop that a tap could not.
// The new ramp starts at 1 and the old one at 0, which tells the two apart.
TEST(RecorderTakeLimits, ATakeThatFillsUpWhileTheOldOnePlaysEndsThatPlayback) {
    RecorderRun run;
    run.open();
    run.record(ramp(20000, 0));
    run.tapRecord();
    run.tapPlay();
    ASSERT_EQ(run.seen(), kRecordingAndPlaying);
    ASSERT_TRUE(run.pull());
    ASSERT_TRUE(run.say(ramp(kLongestTake + 5, 1)));
    EXPECT_EQ(run.seen(), kHoldingATake) << "the old take is gone, so its playback ended; the new one is held";
    run.tapPlay();
    const auto played = run.playToEnd();
    EXPECT_EQ(played.frames, kLongestTake);
    EXPECT_EQ(played.first, 1.0f) << "the new take, from its start";
}

TEST(RecorderTakeLimits, MemoryRunningOutStopsTheRecordingAndKeepsWhatItHeld) {
    RecorderRun run;
    run.open();
    run.tapRecord();
    ASSERT_TRUE(run.say(ramp(20000, 0)));
    // Built before the allocations start to fail, since its own 80000 bytes are over the 65536
    // limit too.
    const std::vector<float> more = ramp(20000, 20000);
    {
        // The take grows in chunks of 16,384 samples (64 KiB); the third cannot be had.
        FailingLargeAllocations noMemory(65536);
        ASSERT_TRUE(run.say(more));
    }
    EXPECT_EQ(run.seen(), kHoldingATake);
    run.tapPlay();
    const auto played = run.playToEnd();
    // Of the second block 32768 - 20000 = 12768 samples still fit.
    EXPECT_EQ(played.frames, 32768u) << "two whole chunks";
    EXPECT_EQ(played.last, 32767.0f);
}

TEST(RecorderTakeLimits, AMicrophoneThatGoesAwayEndsTheRecordingAsAStopAndLeavesTheTake) {
    RecorderRun run;
    run.open();
    run.tapRecord();
    ASSERT_TRUE(run.say(ramp(3000, 4)));
    EXPECT_FALSE(run.visible("Recordd/mic_note"));
    ASSERT_TRUE(run.platform().loseMicrophone());
    EXPECT_EQ(run.seen(), kHoldingATake);
    EXPECT_TRUE(run.visible("Recordd/mic_note")) << "the learner is told why";
    run.calls();
    run.tapRecord();
    EXPECT_EQ(run.seen(), (Seen{true, 2, true, true, 1, false, false, false}))
        << "the looks switch as without a microphone, and nothing listens";
    run.tapRecord();
    EXPECT_EQ(run.calls(), "") << "nothing attached";
    // The two taps captured nothing, and that stop must not put an empty take in place of the 3000
    // samples.
    run.tapPlay();
    const auto played = run.playToEnd();
    EXPECT_EQ(played.frames, 3000u) << "the take before the loss stays";
    EXPECT_EQ(played.first, 4.0f);
}

}  // namespace
}  // namespace recorder::testing
