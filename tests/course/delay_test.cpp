// The pause between sentences: the selector's settings and their lengths, the selector
// holding still from start-up, the clock button, and the setting read at each stop point.
#include <gtest/gtest.h>

#include "course/course_run.h"

namespace course::testing {
namespace {

// Ticks from the moment the narration of the current sentence stops until the next sentence.
int pauseTicks(CourseRun& run) {
    const int sentence = run.frame("txtcon");
    while (run.playing("mysound")) run.ticks(1);
    int ticks = 0;
    while (run.frame("txtcon") == sentence && ticks < 1000) {
        run.ticks(1);
        ++ticks;
    }
    return ticks;
}

TEST(Delay, EachSettingPausesForItsLength) {
    struct Case {
        int selectorFrame;
        const char* setting;
        int ticks;  // at 24 per second: about 1, 3, 5 and 7 seconds, then the step into the sentence
    };
    for (const Case k : {Case{1, "t1", 24}, Case{2, "t2", 72}, Case{3, "t3", 118}, Case{4, "t4", 169}}) {
        SCOPED_TRACE(k.setting);
        CourseRun run;
        run.toMainScreen();
        run.click("clock");
        for (int i = 1; i < k.selectorFrame; ++i) run.click("movieClip_5");
        EXPECT_EQ(run.label("timerr"), k.setting);
        EXPECT_EQ(pauseTicks(run), k.ticks);
    }
}

TEST(Delay, TheUnlabelledSettingLeavesTheConversationWaiting) {
    CourseRun run;
    run.toMainScreen();
    run.click("clock");
    for (int i = 0; i < 10; ++i) run.click("movieClip_5");
    EXPECT_EQ(run.label("timerr"), "");
    run.ticks(3000);
    EXPECT_EQ(run.frame("txtcon"), 1);
    EXPECT_FALSE(run.playing("mysound"));
}

TEST(Delay, TheSelectorHoldsItsFirstSettingFromStartUp) {
    CourseRun run;
    run.ticks(500);
    EXPECT_EQ(run.frame("timerr"), 1);
    EXPECT_EQ(run.label("timerr"), "t1");
}

TEST(Delay, TheClockShowsAndHidesTheSelectorWithItsArrowsAndTheDelayRunsOn) {
    CourseRun run;
    run.toMainScreen();
    run.click("clock");
    for (const char* clip : {"timerr", "movieClip_5", "movieClip_6"}) EXPECT_TRUE(run.visible(clip));
    while (!run.playing("timerr/delaytime")) run.ticks(1);
    run.click("clock");
    for (const char* clip : {"timerr", "movieClip_5", "movieClip_6"}) EXPECT_FALSE(run.visible(clip));
    run.ticks(30);
    EXPECT_EQ(run.frame("txtcon"), 2) << "a hidden timer runs, ends and resumes the conversation";
}

TEST(Delay, ASettingChangedDuringTheNarrationAppliesToThatSentencesPause) {
    CourseRun run;
    run.toMainScreen();
    run.click("clock");
    run.ticks(5);
    run.click("movieClip_5");
    run.click("movieClip_5");  // "t3"
    EXPECT_EQ(pauseTicks(run), 118);
}

}  // namespace
}  // namespace course::testing
