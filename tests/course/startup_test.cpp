// Start-up and the root timeline: display settings in order, controls wired from their own
// frames, the stop on the main screen, the back key, the lifecycle notices and the exit.
#include <gtest/gtest.h>

#include "course/course_run.h"

namespace course::testing {
namespace {

TEST(StartUp, SetsTheDisplayInOrderAndPlaysOnThroughTheIntro) {
    CourseRun run;
    EXPECT_EQ(run.calls(),
              "{\"call\":\"keepAwake\"} {\"call\":\"align\",\"value\":\"topLeft\"} "
              "{\"call\":\"scale\",\"value\":\"exactFit\"} {\"call\":\"fullScreen\",\"interactive\":true}");
    EXPECT_TRUE(run.playing(""));
    for (const char* hidden : {"movieClip_5", "movieClip_6", "timerr", "orangecolor", "witecolor", "bluecolor"})
        EXPECT_FALSE(run.visible(hidden)) << hidden;
    EXPECT_TRUE(run.at("a1").handCursor());
    run.ticks(100);
    EXPECT_EQ(run.frame(""), 101);
}

TEST(StartUp, TheRootStopsOnTheMainScreenForGood) {
    CourseRun run;
    run.ticks(200);
    EXPECT_EQ(run.frame(""), 201);
    EXPECT_FALSE(run.playing(""));
    run.ticks(500);
    EXPECT_EQ(run.frame(""), 201);
}

TEST(StartUp, FacebookAnswersFromTheStartAndWebsiteOnlyOnTheMainScreen) {
    CourseRun run;
    run.calls();
    run.click("facebook");
    EXPECT_NE(run.calls().find("openURL"), std::string::npos) << "facebook is wired on frame 1";
    run.ticks(199);
    ASSERT_EQ(run.frame(""), 200);
    run.click("website");
    EXPECT_EQ(run.calls(), "") << "website is not wired before frame 201";
    run.ticks(1);
    run.click("website");
    EXPECT_NE(run.calls().find("openURL"), std::string::npos);
}

TEST(StartUp, TheSelectorArrowsAnswerFromFrame81) {
    CourseRun run;
    run.ticks(79);  // frame 80
    run.click("clock");
    ASSERT_TRUE(run.visible("movieClip_5"));
    run.click("movieClip_5");
    EXPECT_EQ(run.frame("timerr"), 1);
    run.ticks(1);  // frame 81 wires them
    run.click("movieClip_5");
    EXPECT_EQ(run.frame("timerr"), 2);
    run.click("movieClip_6");
    EXPECT_EQ(run.frame("timerr"), 1);
}

TEST(StartUp, TheBackKeyIsSwallowedAndChangesNothing) {
    CourseRun run;
    run.toMainScreen();
    run.ticks(30);
    run.calls();
    const int sentence = run.frame("txtcon");
    const int narration = run.frame("mysound");
    run.course().keyDown("back");
    EXPECT_EQ(run.calls(), "{\"call\":\"keyCancelled\",\"key\":\"back\"}");
    EXPECT_FALSE(run.platform().exitCode());
    EXPECT_EQ(run.frame("txtcon"), sentence);
    EXPECT_EQ(run.frame("mysound"), narration);
    run.course().keyDown("a");
    EXPECT_EQ(run.calls(), "") << "other keys pass unchanged";
}

TEST(StartUp, TheExitButtonEndsTheCourseWithCodeZero) {
    CourseRun run;
    run.click("exitb");
    EXPECT_EQ(run.platform().exitCode(), 0);
}

TEST(StartUp, LosingTheForegroundPausesTheBackgroundClipsAndRegainingItPlaysThem) {
    CourseRun run;
    run.toMainScreen();
    run.stage().deactivate();
    EXPECT_FALSE(run.playing("soundbackground/soundown"));
    EXPECT_FALSE(run.playing("soundbackground/soundup"));
    const bool narrating = run.playing("mysound");
    EXPECT_TRUE(narrating) << "the narration is not touched";
    run.stage().activate();
    EXPECT_TRUE(run.playing("soundbackground/soundown"));
    EXPECT_TRUE(run.playing("soundbackground/soundup"));
}

}  // namespace
}  // namespace course::testing
