// The course losing the foreground and getting it back (another app on a phone, another
// window on a desktop) in the middle of what a learner does: only the background sound stops
// and starts again; a recording keeps its receiver and its samples, a playback plays on, the
// narration and its pause go on where they stood.
#include <gtest/gtest.h>

#include <functional>

#include "recorder/recorder_run.h"

namespace recorder::testing {
namespace {

TEST(FocusLoss, LeavesWhatTheLearnerDoesAsItWasAndStopsOnlyTheBackgroundSound) {
    struct Case {
        const char* name;
        std::function<void(RecorderRun&)> arrange;
        std::function<void(RecorderRun&)> expect;
    };
    const Case cases[] = {
        {"while a sentence is narrated", [](RecorderRun& run) { run.ticks(10); },
         [](RecorderRun& run) {
             EXPECT_TRUE(run.playing("mysound"));
             EXPECT_EQ(run.frame("txtcon"), 1);
         }},
        {"during the pause after a sentence",
         [](RecorderRun& run) {
             while (run.playing("mysound")) run.ticks(1);
             ASSERT_TRUE(run.playing("timerr/delaytime"));
         },
         [](RecorderRun& run) { EXPECT_TRUE(run.playing("timerr/delaytime") || run.frame("txtcon") == 2); }},
        {"while recording",
         [](RecorderRun& run) {
             run.open();
             run.tapRecord();
             ASSERT_TRUE(run.say(ramp(1000, 0.1f, 0.0001f)));
         },
         [](RecorderRun& run) {
             EXPECT_EQ(run.seen(), kRecordingFirstTake);
             ASSERT_TRUE(run.say(ramp(1000, 0.2f, 0.0001f))) << "the microphone still listens";
             run.tapRecord();
             EXPECT_EQ(run.playToEnd().frames, 0u) << "nothing plays before play is tapped";
             run.tapPlay();
             EXPECT_EQ(run.playToEnd().frames, 2000u) << "the take holds what came before and after";
         }},
        {"while a take plays",
         [](RecorderRun& run) {
             run.open();
             run.record(ramp(20000, 0.1f, 0.00001f));
             run.tapPlay();
             ASSERT_TRUE(run.pull());
         },
         [](RecorderRun& run) {
             EXPECT_EQ(run.seen(), kPlaying);
             EXPECT_EQ(run.playToEnd().frames, 20000u - 8192u) << "it plays on from where it stood";
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RecorderRun run;
        k.arrange(run);
        if (::testing::Test::HasFatalFailure()) return;
        run.stage().deactivate();
        EXPECT_FALSE(run.playing("soundbackground/soundown"));
        EXPECT_FALSE(run.playing("soundbackground/soundup"));
        run.ticks(2);
        run.stage().activate();
        EXPECT_TRUE(run.playing("soundbackground/soundown"));
        EXPECT_TRUE(run.playing("soundbackground/soundup"));
        k.expect(run);
    }
}

}  // namespace
}  // namespace recorder::testing
