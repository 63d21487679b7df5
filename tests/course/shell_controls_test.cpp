// The volume slider, the about panel, the links and the lesson-movie steppers.
#include <gtest/gtest.h>

#include "course/content_paths.h"
#include "course/course_run.h"
#include "stage/stage.h"

namespace course::testing {
namespace {

struct Shell : ::testing::Test {
    CourseRun run;
    void SetUp() override {
        run.toMainScreen();
        // Takes away the platform calls recorded on the way to the main screen, so that the tests
        // compare only the calls they cause themselves.
        run.calls();
    }
    // Goes through the stage as a learner's drag does, unlike setSliderValue, which changes the
    // value without a drag. The volume test rests on that difference.
    void drag(double value) { run.stage().dragThumb(run.at(volumeSliderPath()), value); }
};

TEST_F(Shell, TheVolumeFollowsTheThumbWhileItIsDraggedAndOnlyThen) {
    EXPECT_DOUBLE_EQ(run.platform().volume(), 1) << "full volume until the first drag";
    run.at(volumeSliderPath()).setSliderValue(0.3);
    EXPECT_EQ(run.calls(), "") << "a value change without a drag applies nothing";
    drag(0);
    drag(0.25);
    EXPECT_EQ(run.calls(), "{\"call\":\"volume\",\"value\":0} {\"call\":\"volume\",\"value\":0.25}");
    // Repeated after real drags, to show that an earlier drag does not leave the volume tied to
    // the slider's value.
    run.at(volumeSliderPath()).setSliderValue(0.9);
    EXPECT_DOUBLE_EQ(run.platform().volume(), 0.25);
}

TEST_F(Shell, TheAboutPanelOpensAndClosesWithoutTouchingTheConversation) {
    const bool narrating = run.playing(conversation::names::kFirstHalfTrack);
    ASSERT_TRUE(narrating);
    run.click(root::kAbout);
    // Long enough for the opening to reach its resting frame, 17.
    run.ticks(30);
    EXPECT_EQ(run.frame(app::names::kAboutPanel), 17);
    EXPECT_FALSE(run.playing(app::names::kAboutPanel));
    // Either one will do, because the narration may have reached a stop during these ticks and
    // handed over to the delay timer.
    EXPECT_TRUE(run.playing(conversation::names::kFirstHalfTrack) || run.playing(conversation::names::kDelayTimer))
        << "narration or its pause runs on";
    EXPECT_TRUE(run.at(aboutExitPath()).handCursor());
    run.click(aboutExitPath());
    // A single tick tells playing on from standing still: the panel has to be one past frame 17.
    run.ticks(1);
    EXPECT_EQ(run.frame(app::names::kAboutPanel), 18)
        << "the go-to aims at the open frame: the panel plays on into its closing";
    run.ticks(200);
    EXPECT_EQ(run.frame(app::names::kAboutPanel), 1);
    EXPECT_FALSE(run.playing(app::names::kAboutPanel));
}

TEST_F(Shell, TheAboutPanelsEdgeCases) {
    struct Case {
        const char* name;
        int closingTicks;   // -1: leave it open
        std::string tap;
    };
    const Case cases[] = {
        {"about while open replays the opening", -1, std::string(root::kAbout)},
        {"about while closing opens it again", 3, std::string(root::kAbout)},
        {"the exit while closing stands it open again", 3, aboutExitPath()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The cases share one run, so the panel is put back to its closed frame before each.
        run.at(app::names::kAboutPanel).stopAt(1);
        run.click(root::kAbout);
        run.ticks(30);
        if (k.closingTicks >= 0) {
            run.click(aboutExitPath());
            run.ticks(k.closingTicks);
        }
        // With closing ticks the panel is already past its open frame when this tap comes, and in
        // all three cases it must end at rest on frame 17.
        run.click(k.tap);
        run.ticks(30);
        EXPECT_EQ(run.frame(app::names::kAboutPanel), 17);
        EXPECT_FALSE(run.playing(app::names::kAboutPanel));
    }
}

// Each of the two pointer events plays the hover animation by itself: the control stands
// stopped before each, so neither passes on what the other started.
TEST_F(Shell, TheExitControlPlaysItsHoverAnimationOnEnterAndOnLeave) {
    run.click(root::kAbout);
    run.ticks(30);
    // Pointers to the two member functions let the same steps run for both events.
    for (const auto deliver : {&CourseRun::enter, &CourseRun::leave}) {
        run.at(aboutExitPath()).stopAt(1);
        ASSERT_FALSE(run.playing(aboutExitPath()));
        EXPECT_TRUE((run.*deliver)(aboutExitPath())) << "a handler took the event";
        EXPECT_TRUE(run.playing(aboutExitPath()));
    }
}

TEST_F(Shell, TheLinksOpenTheirAddressesInANewWindow) {
    run.click(root::kFacebook);
    run.click(root::kWebsite);
    // The expected addresses come from the package's settings, so the test follows them when they
    // change. A setting must exist, as it is dereferenced without a check.
    const std::string facebook = *coursePackage().setting(app::names::kLinks[0].setting);
    const std::string website = *coursePackage().setting(app::names::kLinks[1].setting);
    EXPECT_EQ(run.calls(), "{\"call\":\"openURL\",\"url\":\"" + facebook + "\",\"window\":\"_blank\"} " +
                               "{\"call\":\"openURL\",\"url\":\"" + website + "\",\"window\":\"_blank\"}");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(facebook.rfind("https://", 0), 0u);
    EXPECT_EQ(website.rfind("https://", 0), 0u);
}

TEST_F(Shell, TheLessonMovieHoldsStillAndStepsWithinItsEnds) {
    run.ticks(100);
    EXPECT_EQ(run.frame(app::names::kLessonMovie), 1) << "it holds still until first stepped";
    run.click(root::kLessonMoviePrevious);
    EXPECT_EQ(run.frame(app::names::kLessonMovie), 1);
    const int last = run.at(app::names::kLessonMovie).totalFrames();
    // From frame 1 it takes last - 1 clicks to reach the end, so three of these press against it.
    for (int i = 0; i < last + 2; ++i) run.click(root::kLessonMovieNext);
    EXPECT_EQ(run.frame(app::names::kLessonMovie), last);
    EXPECT_FALSE(run.playing(app::names::kLessonMovie));
    // One step back must show at once, which proves that the surplus clicks were not counted up
    // beyond the end.
    run.click(root::kLessonMoviePrevious);
    EXPECT_EQ(run.frame(app::names::kLessonMovie), last - 1);
}

}  // namespace
}  // namespace course::testing
