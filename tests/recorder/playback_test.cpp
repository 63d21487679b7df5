// What the output is given: the empty take, a take shorter than one request, a playback
// paused by hand against one that ran to its end, and a playback while a new take records.
#include "recorder/recorder_run.h"

namespace recorder::testing {
namespace {

// Drives the open recorder with taps and microphone blocks, then reads what the sound output is
// handed. Each test records first and taps play; each pull() after that stands for one request of
// the output, and an empty optional means that nothing sounds any more. The recorded samples are
// ramps, so a value tells its place in the take, and a wrong start, a gap or a mix of two takes
// shows up as a wrong number.
TEST(RecorderPlayback, AnEmptyTakeShowsThePlayControlAndEndsAtTheFirstRequest) {
    RecorderRun run;
    run.open();
    run.tapRecord();
    run.tapRecord();
    EXPECT_EQ(run.seen(), kHoldingATake) << "stopped before any block arrived";
    run.tapPlay();
    const auto first = run.pull();
    // A block of no frames is still an answer to the request; only the missing block at the next
    // pull() means the sound is over.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->frames, 0u);
    EXPECT_EQ(run.seen(), kHoldingATake) << "the completion returned the toggles to idle";
    EXPECT_FALSE(run.pull()) << "the sound has ended";
}

TEST(RecorderPlayback, ATakeShorterThanOneRequestIsHandedOverWholeInTheFirst) {
    // 8191 is one frame under a full request, so even the longest of these takes ends in the first
    // answer.
    for (const std::size_t samples : {std::size_t{1}, std::size_t{5000}, std::size_t{8191}}) {
        SCOPED_TRACE(samples);
        RecorderRun run;
        run.open();
        run.record(ramp(samples, 7));
        run.tapPlay();
        const auto first = run.pull();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->frames, samples);
        EXPECT_EQ(first->firstLeft, 7.0f);
        EXPECT_EQ(first->lastLeft, 7.0f + static_cast<float>(samples - 1));
        EXPECT_EQ(run.seen(), kHoldingATake) << "the short answer ended the sound and the completion ran";
    }
}

TEST(RecorderPlayback, ALongTakeIsHandedOverIn8192FramesARequestAndInOrder) {
    RecorderRun run;
    run.open();
    run.record(ramp(20000, 0));
    run.tapPlay();
    std::vector<std::size_t> frames;
    std::vector<float> firsts;
    while (const auto block = run.pull()) {
        frames.push_back(block->frames);
        firsts.push_back(block->firstLeft.value_or(-1));
    }
    // 20000 = 8192 + 8192 + 3616; the short third answer ends the sound, so no empty fourth block
    // follows.
    EXPECT_EQ(frames, (std::vector<std::size_t>{8192, 8192, 3616}));
    EXPECT_EQ(firsts, (std::vector<float>{0, 8192, 16384}));
}

TEST(RecorderPlayback, APausedPlaybackGoesOnWhereTheFeedStoppedAndAFinishedOneStartsAgain) {
    struct Case {
        const char* how;
        bool toTheEnd;
        float nextFirst;  // the first sample of the next playback
    };
    const Case cases[] = {
        {"paused by hand after one request", false, 8192},
        {"ran to its end", true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        RecorderRun run;
        run.open();
        run.record(ramp(20000, 0));
        run.tapPlay();
        if (k.toTheEnd) {
            EXPECT_EQ(run.playToEnd().frames, 20000u);
        } else {
            ASSERT_EQ(run.pull()->frames, 8192u);
            run.tapPlay();
            EXPECT_FALSE(run.pull()) << "paused at once";
        }
        EXPECT_EQ(run.seen(), kHoldingATake);
        run.tapPlay();
        const auto next = run.playToEnd();
        EXPECT_EQ(next.first, k.nextFirst);
        // The ramp starts at 0, so the next first sample is also the count already played: after
        // the pause 20000 - 8192 = 11808 frames are left, after a full run 20000.
        EXPECT_EQ(next.frames, 20000u - static_cast<std::size_t>(k.nextFirst));
        EXPECT_EQ(next.last, 19999.0f);
    }
}

TEST(RecorderPlayback, RecordingAndPlayingAtOnceKeepTheTwoTakesApart) {
    RecorderRun run;
    run.open();
    run.record(ramp(10000, 0));
    run.tapRecord();
    // Values from 100000 up cannot occur in the old take, which ends at 9999.
    ASSERT_TRUE(run.say(ramp(4000, 100000)));
    run.tapPlay();
    EXPECT_EQ(run.seen(), kRecordingAndPlaying);
    const auto first = run.pull();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->firstLeft, 0.0f) << "the old take plays";
    ASSERT_TRUE(run.say(ramp(6000, 104000))) << "the capture goes on meanwhile";
    const auto rest = run.playToEnd();
    EXPECT_EQ(first->frames + rest.frames, 10000u) << "nothing of the new take in the old one's playback";
    EXPECT_EQ(rest.last, 9999.0f);
    EXPECT_EQ(run.seen(), kRecordingNewTake) << "the record toggle is back, so the recording can stop";
    ASSERT_TRUE(run.say(ramp(2000, 110000)));
    run.tapRecord();
    run.tapPlay();
    const auto fresh = run.playToEnd();
    // 4000 + 6000 + 2000 samples came before, during and after the playback, and run on without a
    // gap from 100000 to 111999.
    EXPECT_EQ(fresh.frames, 12000u);
    EXPECT_EQ(fresh.first, 100000.0f);
    EXPECT_EQ(fresh.last, 111999.0f);
}

}  // namespace
}  // namespace recorder::testing
