// Start-up and the root timeline: display settings in order, controls wired from their own
// frames, the stop on the main screen, the back key, the lifecycle notices and the exit.
#include <gtest/gtest.h>

#include "course/content_paths.h"
#include "course/course_run.h"

namespace course::testing {
namespace {

// The calls are compared as one string, so a missing, extra or reordered setting fails the test.
// No tick has run yet, so all four belong to the construction of the run and its frame 1.
TEST(StartUp, SetsTheDisplayInOrderAndPlaysOnThroughTheIntro) {
    CourseRun run;
    EXPECT_EQ(run.calls(),
              "{\"call\":\"keepAwake\"} {\"call\":\"align\",\"value\":\"topLeft\"} "
              "{\"call\":\"scale\",\"value\":\"exactFit\"} {\"call\":\"fullScreen\",\"interactive\":true}");
    EXPECT_TRUE(run.playing(""));
    for (std::string_view hidden : {root::kDelayNextSetting, root::kDelayPreviousSetting, root::kDelaySelector,
                                    root::kOrangeSwatch, root::kWhiteSwatch, root::kBlueSwatch})
        EXPECT_FALSE(run.visible(hidden)) << hidden;
    EXPECT_TRUE(run.at(root::kGrammarOpener).handCursor());
    // A run begins on frame 1 and a tick moves the playing root by one frame, so 100 ticks end on
    // 101.
    run.ticks(100);
    EXPECT_EQ(run.frame(""), 101);
}

TEST(StartUp, TheRootStopsOnTheMainScreenForGood) {
    CourseRun run;
    run.ticks(200);
    EXPECT_EQ(run.frame(""), 201);
    EXPECT_FALSE(run.playing(""));
    // Had the root still been playing, these ticks would carry it to frame 701 or wrap it round;
    // standing on 201 shows that the stop lasts.
    run.ticks(500);
    EXPECT_EQ(run.frame(""), 201);
}

TEST(StartUp, FacebookAnswersFromTheStartAndWebsiteOnlyOnTheMainScreen) {
    CourseRun run;
    // Reading the calls also empties the record, so this read throws away the start-up settings
    // and the next one holds just what the tap caused.
    run.calls();
    run.click(root::kFacebook);
    EXPECT_NE(run.calls().find("openURL"), std::string::npos) << "facebook is wired on frame 1";
    // From frame 1 this reaches 200, the last frame before website is wired; the single tick
    // further down then makes the difference.
    run.ticks(199);
    ASSERT_EQ(run.frame(""), 200);
    run.click(root::kWebsite);
    EXPECT_EQ(run.calls(), "") << "website is not wired before frame 201";
    run.ticks(1);
    run.click(root::kWebsite);
    EXPECT_NE(run.calls().find("openURL"), std::string::npos);
}

TEST(StartUp, TheSelectorArrowsAnswerFromFrame81) {
    CourseRun run;
    run.ticks(79);  // frame 80
    run.click(root::kDelayToggle);
    ASSERT_TRUE(run.visible(root::kDelayNextSetting));
    run.click(root::kDelayNextSetting);
    // The arrow is already visible on frame 80 but has no handler yet, so the tap leaves the
    // selector on its first setting.
    EXPECT_EQ(run.frame(root::kDelaySelector), 1);
    run.ticks(1);  // frame 81 wires them
    run.click(root::kDelayNextSetting);
    EXPECT_EQ(run.frame(root::kDelaySelector), 2);
    run.click(root::kDelayPreviousSetting);
    EXPECT_EQ(run.frame(root::kDelaySelector), 1);
}

TEST(StartUp, TheBackKeyIsSwallowedAndChangesNothing) {
    CourseRun run;
    run.toMainScreen();
    // Lets the narration get under way, so that the frames compared below belong to a running
    // course and not to one at rest.
    run.ticks(30);
    // Empties the record, so the key's own call can be compared exactly.
    run.calls();
    // Both frames are read before the key and compared after it with no tick between, so a
    // difference could come from the key alone.
    const int sentence = run.frame(conversation::names::kConversation);
    const int narration = run.frame(conversation::names::kFirstHalfTrack);
    run.course().keyDown("back");
    EXPECT_EQ(run.calls(), "{\"call\":\"keyCancelled\",\"key\":\"back\"}");
    EXPECT_FALSE(run.platform().exitCode());
    EXPECT_EQ(run.frame(conversation::names::kConversation), sentence);
    EXPECT_EQ(run.frame(conversation::names::kFirstHalfTrack), narration);
    run.course().keyDown("a");
    EXPECT_EQ(run.calls(), "") << "other keys pass unchanged";
}

TEST(StartUp, TheExitButtonEndsTheCourseWithCodeZero) {
    CourseRun run;
    run.click(root::kExit);
    EXPECT_EQ(run.platform().exitCode(), 0);
}

TEST(StartUp, LosingTheForegroundPausesTheBackgroundClipsAndRegainingItPlaysThem) {
    CourseRun run;
    run.toMainScreen();
    run.stage().deactivate();
    EXPECT_FALSE(run.playing(childPath(app::names::kSoundBackground, app::names::kBackgroundSounds[0])));
    EXPECT_FALSE(run.playing(childPath(app::names::kSoundBackground, app::names::kBackgroundSounds[1])));
    // Read while the stage is still deactivated; after activate() it would no longer show that the
    // narration kept playing.
    const bool narrating = run.playing(conversation::names::kFirstHalfTrack);
    EXPECT_TRUE(narrating) << "the narration is not touched";
    run.stage().activate();
    EXPECT_TRUE(run.playing(childPath(app::names::kSoundBackground, app::names::kBackgroundSounds[0])));
    EXPECT_TRUE(run.playing(childPath(app::names::kSoundBackground, app::names::kBackgroundSounds[1])));
}

}  // namespace
}  // namespace course::testing
