// Repeat after me: say the shown sentence again, wait after each sentence as long as it took
// to say plus a second, or say it over and over until the learner moves on.
#include <gtest/gtest.h>

#include "conversation/narration.h"
#include "course/course_run.h"

namespace course::testing {
namespace {

conversation::NarrationSlot slotOf(int sentence) {
    return *conversation::NarrationTable::fromPackage(coursePackage()).slotOf(sentence);
}

struct Repeat : ::testing::Test {
    CourseRun run;
    void SetUp() override { run.toMainScreen(); }
    void untilStopPoint(const char* track = "mysound") {
        for (int i = 0; i < 2000 && run.playing(track); ++i) run.ticks(1);
        ASSERT_FALSE(run.playing(track));
    }
    // Ticks until the conversation leaves `sentence`, at most `limit`; how many it took.
    int ticksToLeave(int sentence, int limit = 2000) {
        int ticks = 0;
        while (run.frame("txtcon") == sentence && ticks < limit) {
            run.ticks(1);
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(Repeat, AFreshCourseHasBothSettingsOffAndLeavesTheSelectorAlone) {
    EXPECT_EQ(run.frame("practice/repeatpause"), 1);
    EXPECT_EQ(run.frame("practice/loopsentence"), 1);
    EXPECT_FALSE(run.playing("practice/repeatwait"));
    EXPECT_EQ(run.label("timerr"), "t1") << "the selector stands where a fresh course puts it";
}

TEST_F(Repeat, SayItAgainSaysTheShownSentenceFromItsCueAndEndsAPause) {
    for (const int sentence : {1, 120, 200}) {
        SCOPED_TRACE(sentence);
        run.at("txtcon").stopAt(sentence);
        const char* track = sentence <= 190 ? "mysound" : "mysound2";
        untilStopPoint(track);
        ASSERT_TRUE(run.playing("timerr/delaytime") || run.label("timerr").empty());
        run.click("practice/repeatsentence");
        EXPECT_EQ(run.frame("txtcon"), sentence);
        EXPECT_EQ(run.frame(track), slotOf(sentence).cueFrame);
        EXPECT_TRUE(run.playing(track));
        EXPECT_FALSE(run.playing("timerr/delaytime"));
        run.ticks(5);
        EXPECT_EQ(run.frame(track), slotOf(sentence).cueFrame + 5);
        run.click("puseb");
    }
}

TEST_F(Repeat, TheRepeatPauseWaitsAsLongAsTheSentenceTookPlusASecond) {
    run.click("practice/repeatpause");
    EXPECT_EQ(run.frame("practice/repeatpause"), 2);
    EXPECT_EQ(run.frame("timerr"), 5) << "the selector shows Off";
    EXPECT_FALSE(run.playing("timerr"));
    for (const int sentence : {3, 60, 152}) {
        SCOPED_TRACE(sentence);
        run.at("txtcon").stopAt(sentence);
        untilStopPoint();
        EXPECT_FALSE(run.playing("timerr/delaytime"));
        const conversation::NarrationSlot slot = slotOf(sentence);
        // The wait began on the frame before the stop point, one tick before; it lasts the
        // narration's frames and 24 more, and the conversation enters the next sentence in
        // the tick after it ends.
        const int expected = (slot.stopFrame - slot.cueFrame) + 24 - 1 + 1;
        EXPECT_EQ(ticksToLeave(sentence), expected);
        EXPECT_EQ(run.frame("txtcon"), sentence + 1);
    }
}

TEST_F(Repeat, ALoopedSentenceIsSaidAgainAndAgainUntilTheLearnerMovesOn) {
    run.click("practice/loopsentence");
    EXPECT_EQ(run.frame("timerr"), 5);
    const conversation::NarrationSlot slot = slotOf(1);
    for (int round = 0; round < 3; ++round) {
        untilStopPoint();
        // A second's gap from the narration's last frame, the one before the stop point, then
        // the sentence again from its cue.
        run.ticks(23);
        EXPECT_EQ(run.frame("mysound"), slot.cueFrame);
        EXPECT_TRUE(run.playing("mysound"));
        EXPECT_EQ(run.frame("txtcon"), 1);
    }
    run.click("nextb");
    untilStopPoint();
    run.ticks(23);
    EXPECT_EQ(run.frame("txtcon"), 2);
    EXPECT_EQ(run.frame("mysound"), slotOf(2).cueFrame);

    // With the repeat pause as well, the gap is the long one.
    run.click("practice/repeatpause");
    untilStopPoint();
    run.ticks(23);
    EXPECT_FALSE(run.playing("mysound"));
    run.ticks(slotOf(2).stopFrame - slotOf(2).cueFrame);
    EXPECT_EQ(run.frame("mysound"), slotOf(2).cueFrame);
}

TEST_F(Repeat, WhatEndsAPauseEndsTheWaitAndADelayChosenTurnsTheSettingsOff) {
    for (const char* control : {"playb", "stopb", "puseb", "nextb", "prevb", "lessonmenu/lesson3", "vocabulary",
                                "practice/repeatsentence"}) {
        SCOPED_TRACE(control);
        CourseRun fresh;
        fresh.toMainScreen();
        fresh.click("practice/repeatpause");
        while (fresh.playing("mysound")) fresh.ticks(1);
        ASSERT_TRUE(fresh.playing("practice/repeatwait"));
        fresh.click(control);
        EXPECT_FALSE(fresh.playing("practice/repeatwait"));
        EXPECT_EQ(fresh.frame("practice/repeatwait"), 1);
    }
    run.click("practice/repeatpause");
    run.click("practice/loopsentence");
    run.click("clock");
    untilStopPoint();
    ASSERT_TRUE(run.playing("practice/repeatwait"));
    run.click("movieClip_6");
    EXPECT_EQ(run.label("timerr"), "t4");
    EXPECT_EQ(run.frame("practice/repeatpause"), 1);
    EXPECT_EQ(run.frame("practice/loopsentence"), 1);
    EXPECT_FALSE(run.playing("practice/repeatwait"));
    // A setting tapped twice is off again, and the selector stays where it was put.
    run.click("practice/repeatpause");
    run.click("practice/repeatpause");
    EXPECT_EQ(run.frame("practice/repeatpause"), 1);
    EXPECT_EQ(run.frame("timerr"), 5);
}

}  // namespace
}  // namespace course::testing
