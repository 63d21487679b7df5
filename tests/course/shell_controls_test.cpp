// The volume slider, the about panel, the links and the lesson-movie steppers.
#include <gtest/gtest.h>

#include "course/course_run.h"
#include "stage/stage.h"

namespace course::testing {
namespace {

struct Shell : ::testing::Test {
    CourseRun run;
    void SetUp() override {
        run.toMainScreen();
        run.calls();
    }
    void drag(double value) { run.stage().dragThumb(run.at("volumc/sc"), value); }
};

TEST_F(Shell, TheVolumeFollowsTheThumbWhileItIsDraggedAndOnlyThen) {
    EXPECT_DOUBLE_EQ(run.platform().volume(), 1) << "full volume until the first drag";
    run.at("volumc/sc").setSliderValue(0.3);
    EXPECT_EQ(run.calls(), "") << "a value change without a drag applies nothing";
    drag(0);
    drag(0.25);
    EXPECT_EQ(run.calls(), "{\"call\":\"volume\",\"value\":0} {\"call\":\"volume\",\"value\":0.25}");
    run.at("volumc/sc").setSliderValue(0.9);
    EXPECT_DOUBLE_EQ(run.platform().volume(), 0.25);
}

TEST_F(Shell, TheAboutPanelOpensAndClosesWithoutTouchingTheConversation) {
    const bool narrating = run.playing("mysound");
    ASSERT_TRUE(narrating);
    run.click("about");
    run.ticks(30);
    EXPECT_EQ(run.frame("aboutt"), 17);
    EXPECT_FALSE(run.playing("aboutt"));
    EXPECT_TRUE(run.playing("mysound") || run.playing("timerr/delaytime")) << "narration or its pause runs on";
    EXPECT_TRUE(run.at("aboutt/exitt3").handCursor());
    run.click("aboutt/exitt3");
    run.ticks(1);
    EXPECT_EQ(run.frame("aboutt"), 18) << "the go-to aims at the open frame: the panel plays on into its closing";
    run.ticks(200);
    EXPECT_EQ(run.frame("aboutt"), 1);
    EXPECT_FALSE(run.playing("aboutt"));
}

TEST_F(Shell, TheAboutPanelsEdgeCases) {
    struct Case {
        const char* name;
        int closingTicks;   // -1: leave it open
        const char* tap;
    };
    const Case cases[] = {
        {"about while open replays the opening", -1, "about"},
        {"about while closing opens it again", 3, "about"},
        {"the exit while closing stands it open again", 3, "aboutt/exitt3"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        run.at("aboutt").stopAt(1);
        run.click("about");
        run.ticks(30);
        if (k.closingTicks >= 0) {
            run.click("aboutt/exitt3");
            run.ticks(k.closingTicks);
        }
        run.click(k.tap);
        run.ticks(30);
        EXPECT_EQ(run.frame("aboutt"), 17);
        EXPECT_FALSE(run.playing("aboutt"));
    }
}

// Each of the two pointer events plays the hover animation by itself: the control stands
// stopped before each, so neither passes on what the other started.
TEST_F(Shell, TheExitControlPlaysItsHoverAnimationOnEnterAndOnLeave) {
    run.click("about");
    run.ticks(30);
    for (const auto deliver : {&CourseRun::enter, &CourseRun::leave}) {
        run.at("aboutt/exitt3").stopAt(1);
        ASSERT_FALSE(run.playing("aboutt/exitt3"));
        EXPECT_TRUE((run.*deliver)("aboutt/exitt3")) << "a handler took the event";
        EXPECT_TRUE(run.playing("aboutt/exitt3"));
    }
}

TEST_F(Shell, TheLinksOpenTheirAddressesInANewWindow) {
    run.click("facebook");
    run.click("website");
    const std::string facebook = *coursePackage().setting("facebook");
    const std::string website = *coursePackage().setting("website");
    EXPECT_EQ(run.calls(), "{\"call\":\"openURL\",\"url\":\"" + facebook + "\",\"window\":\"_blank\"} " +
                               "{\"call\":\"openURL\",\"url\":\"" + website + "\",\"window\":\"_blank\"}");
    EXPECT_EQ(facebook.rfind("https://", 0), 0u);
    EXPECT_EQ(website.rfind("https://", 0), 0u);
}

TEST_F(Shell, TheLessonMovieHoldsStillAndStepsWithinItsEnds) {
    run.ticks(100);
    EXPECT_EQ(run.frame("lessonmovie"), 1) << "it holds still until first stepped";
    run.click("pervl");
    EXPECT_EQ(run.frame("lessonmovie"), 1);
    const int last = run.at("lessonmovie").totalFrames();
    for (int i = 0; i < last + 2; ++i) run.click("nextl");
    EXPECT_EQ(run.frame("lessonmovie"), last);
    EXPECT_FALSE(run.playing("lessonmovie"));
    run.click("pervl");
    EXPECT_EQ(run.frame("lessonmovie"), last - 1);
}

}  // namespace
}  // namespace course::testing
