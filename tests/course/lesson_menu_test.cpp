// The lesson menu: the four steps of a choice for every lesson, choosing the lesson already
// shown, a choice while the vocabulary panel is open or on its way, the items' hover
// animation, and the vocabulary panel keeping the lesson last chosen while the conversation
// moves on by itself or by the transport buttons.
#include <gtest/gtest.h>

#include <string>

#include "course/content_paths.h"
#include "course/expected_sections.h"
#include "course/sentence_checks.h"

namespace course::testing {
namespace {

std::string item(int lesson) { return lessons::names::itemPath(lesson); }
// Lessons 1 to 5 are narrated on the first-half track and 6 to 10 on the second, so this is the
// track a choice must silence: the second half for lesson 5, the first half for lesson 6.
std::string_view otherTrack(int lesson) {
    return lesson <= 5 ? conversation::names::kSecondHalfTrack : conversation::names::kFirstHalfTrack;
}
// Lessons count from 1 and the table from 0, so lesson 1 reads entry 0. The argument must be a
// lesson number the table holds.
int firstSentence(int lesson) { return kExpectedLessons[lesson - 1].first; }
bool delayPending(CourseRun& run) { return run.playing(conversation::names::kDelayTimer); }

// All three checks are needed: a panel passing over the rest frame on its way elsewhere could
// match the frame and the label, and only the last check shows that it stands still.
void expectClosedOn(CourseRun& run, int lesson) {
    EXPECT_EQ(run.frame(vocabulary::names::kPanel), sectionOf(lesson).rest);
    EXPECT_EQ(run.label(vocabulary::names::kPanel), sectionOf(lesson).label());
    EXPECT_FALSE(run.playing(vocabulary::names::kPanel));
}

// Both tracks narrating and a pause pending, all at once: what every step of a choice acts on.
void everythingRunning(CourseRun& run) {
    // The tracks and the timer are started directly, because in ordinary play a pause follows a
    // sentence that has ended and the three would not run together. Cue 20 lies on the first track
    // and cue 200 on the second, which begins at sentence 191.
    run.at(conversation::names::kFirstHalfTrack).playFrom(conversation::names::cueLabel(20));
    run.at(conversation::names::kSecondHalfTrack).playFrom(conversation::names::cueLabel(200));
    run.at(conversation::names::kDelayTimer).playFrom(conversation::names::kDelaySettings[2]);
    run.ticks(3);
    // A fatal assertion can only stand in a function returning void, and it leaves this helper
    // alone, not the test that called it.
    ASSERT_TRUE(run.playing(conversation::names::kFirstHalfTrack) &&
                run.playing(conversation::names::kSecondHalfTrack) && delayPending(run));
}

// Each lesson gets a fresh run, first put on its neighbour by lesson % 10 + 1: lesson 3 starts
// from 4, and lesson 10 wraps round to 1.
TEST(LessonMenu, AChoiceStartsTheLessonEndsThePauseSilencesTheOtherHalfAndSetsTheVocabulary) {
    for (int lesson = 1; lesson <= 10; ++lesson) {
        SCOPED_TRACE("lesson " + std::to_string(lesson));
        CourseRun run;
        run.toMainScreen();
        // The panel stands on another lesson's section, so that setting it is seen.
        run.click(item(lesson % 10 + 1));
        // Comes after the neighbour's choice, since that choice would itself silence a track and
        // end the pause.
        everythingRunning(run);

        ASSERT_TRUE(run.click(item(lesson)));
        expectSentenceJustEntered(run, firstSentence(lesson));
        EXPECT_FALSE(delayPending(run));
        EXPECT_EQ(run.frame(conversation::names::kDelayTimer), 1);
        EXPECT_EQ(run.frame(otherTrack(lesson)), 1) << "the other half's track is rewound";
        EXPECT_FALSE(run.playing(otherTrack(lesson)));
        expectClosedOn(run, lesson);
        // Looks a second time with the narration under way, so that a panel moved by a later frame
        // would be caught too.
        run.ticks(40);
        expectClosedOn(run, lesson);
    }
}

// Gives each test a run already on the main screen. It is named apart from LessonMenu because
// GoogleTest does not let TEST and TEST_F share one suite; the plain tests build a run for every
// case in their loops.
struct LessonMenuRun : ::testing::Test {
    CourseRun run;
    void SetUp() override { run.toMainScreen(); }
};

TEST_F(LessonMenuRun, ChoosingTheLessonShownWhileItIsNarratedLetsItsNarrationPlayOn) {
    run.click(item(3));
    // Moves the track off its cue, so that a restart would show as a different frame.
    run.ticks(10);
    const int at = run.frame(conversation::names::kFirstHalfTrack);
    // Lesson 3 is on the first half. The second half is started by hand to show that the choice
    // still silences it, even though the lesson's own narration is left untouched.
    run.at(conversation::names::kSecondHalfTrack).playFrom(conversation::names::cueLabel(200));
    run.click(item(3));
    EXPECT_TRUE(run.playing(conversation::names::kFirstHalfTrack)) << "not stopped";
    EXPECT_EQ(run.frame(conversation::names::kFirstHalfTrack), at) << "not restarted at its cue";
    EXPECT_EQ(run.frame(conversation::names::kSecondHalfTrack), 1);
    EXPECT_EQ(run.frame(conversation::names::kConversation), firstSentence(3));
    expectClosedOn(run, 3);
}

TEST_F(LessonMenuRun, ChoosingTheLessonShownDuringThePauseAfterItEndsThePauseAndTheConversationWaits) {
    run.click(item(8));
    while (run.playing(conversation::names::kSecondHalfTrack)) run.ticks(1);
    ASSERT_TRUE(delayPending(run));
    const int stopPoint = run.frame(conversation::names::kSecondHalfTrack);
    // The panel already stands on lesson 8 from the first choice. Moving it to section 2 makes the
    // second choice's setting of it visible.
    run.at(vocabulary::names::kPanel).stopAt(vocabulary::names::sectionLabel(2));
    run.click(item(8));
    EXPECT_FALSE(delayPending(run));
    EXPECT_EQ(run.frame(conversation::names::kSecondHalfTrack), stopPoint)
        << "the finished narration is not started again";
    EXPECT_FALSE(run.playing(conversation::names::kSecondHalfTrack));
    expectClosedOn(run, 8);
    // A pause still pending would run out in this time and carry the conversation to the next
    // sentence.
    run.ticks(600);
    EXPECT_EQ(run.frame(conversation::names::kConversation), firstSentence(8));
    EXPECT_FALSE(run.playing(conversation::names::kSecondHalfTrack));
}

// The settings are changed by clicks before the choice, so a choice that put them back to their
// starting state would be noticed.
TEST_F(LessonMenuRun, AChoiceLeavesTheSettingsAndTheOtherPanelsAlone) {
    run.click(root::kDelayToggle);
    run.click(root::kDelayNextSetting);
    run.click(root::kTextToggle);
    run.click(root::kPaletteToggle);
    run.click(root::kWhiteSwatch);
    const std::string setting = run.label(root::kDelaySelector);
    run.click(item(9));
    EXPECT_EQ(run.label(root::kDelaySelector), setting);
    EXPECT_FALSE(run.visible(conversation::names::kConversation));
    EXPECT_EQ(run.at(conversation::names::kConversation).color().rm, 10);
    EXPECT_EQ(run.frame(app::names::kAboutPanel), 1);
}

TEST(LessonMenu, AChoicePutsThePanelStraightOntoTheLessonClosedFromAnyState) {
    struct Case {
        const char* state;
        int ticksAfterOpening;  // from the click on `vocabulary`, before the choice
        bool closeFirst;
        int ticksAfterClosing;
    };
    // The number of ticks from the rest frame to the open frame of section 1, the section shown
    // before any choice. Three more ticks make sure that the panel has come to stand open.
    const int opening = sectionOf(1).open - sectionOf(1).rest;
    for (const Case k : {Case{"opening", 4, false, 0}, Case{"open", opening + 3, false, 0},
                         Case{"closing", opening + 3, true, 4}}) {
        SCOPED_TRACE(k.state);
        CourseRun fresh;
        fresh.toMainScreen();
        fresh.click(root::kVocabularyOpener);
        fresh.ticks(k.ticksAfterOpening);
        if (k.closeFirst) {
            fresh.click(vocabulary::names::kExit);
            fresh.ticks(k.ticksAfterClosing);
        }
        // Makes sure the panel has left its rest frame in each case, or the choice would have
        // nothing to undo.
        ASSERT_NE(fresh.frame(vocabulary::names::kPanel), sectionOf(1).rest);
        fresh.click(item(6));
        expectClosedOn(fresh, 6);
        // A closing animation begun by the choice would have moved the panel by now or still be
        // playing.
        fresh.ticks(40);
        expectClosedOn(fresh, 6);
        EXPECT_FALSE(fresh.exists(vocabulary::names::kExit)) << "no closing animation";
    }
}

// The conversation is put on the last sentence before a lesson edge and then crosses it: 43 to 44
// and 101 to 102 by itself, 190 to 191 by the next button. The panel must follow the menu alone in
// each case.
TEST_F(LessonMenuRun, ThePanelKeepsTheLessonLastChosenWhileTheConversationMovesOn) {
    // At start: section 1, while the conversation runs on into lesson 2 by itself.
    run.at(conversation::names::kConversation).stopAt(43);
    while (run.frame(conversation::names::kConversation) == 43) run.ticks(1);
    ASSERT_EQ(run.frame(conversation::names::kConversation), 44);
    expectClosedOn(run, 1);

    run.click(item(2));
    run.at(conversation::names::kConversation).stopAt(101);
    while (run.frame(conversation::names::kConversation) == 101) run.ticks(1);
    ASSERT_EQ(run.frame(conversation::names::kConversation), 102);
    expectClosedOn(run, 2);

    run.click(item(5));
    run.at(conversation::names::kConversation).stopAt(190);
    run.click(root::kNext);
    ASSERT_EQ(run.frame(conversation::names::kConversation), 191);
    expectClosedOn(run, 5);
    run.click(root::kPrevious);
    run.click(root::kPrevious);
    expectClosedOn(run, 5);

    run.click(root::kVocabularyOpener);
    run.ticks(20);
    EXPECT_EQ(run.frame(vocabulary::names::kPanel), sectionOf(5).open) << "it opens on the lesson last chosen";
}

TEST_F(LessonMenuRun, EachItemShowsAHandAndPlaysItsHoverAnimationAsThePointerComesAndGoes) {
    // Paused first because the loop below runs 400 ticks, 40 for each of ten items, in which the
    // conversation could leave sentence 1 by itself and spoil the last check.
    run.click(root::kPause);
    for (int lesson = 1; lesson <= 10; ++lesson) {
        SCOPED_TRACE("lesson " + std::to_string(lesson));
        const std::string tile = item(lesson);
        EXPECT_TRUE(run.at(tile).handCursor());
        EXPECT_EQ(run.frame(tile), 1);
        EXPECT_FALSE(run.playing(tile)) << "at rest until the pointer comes";
        run.enter(tile);
        run.ticks(20);
        // Only being past frame 1 is asked for, so the length of an item's animation can change
        // without breaking the test.
        const int hovered = run.frame(tile);
        EXPECT_GT(hovered, 1);
        EXPECT_FALSE(run.playing(tile)) << "it holds its hovered look";
        run.leave(tile);
        EXPECT_TRUE(run.playing(tile));
        run.ticks(20);
        EXPECT_EQ(run.frame(tile), 1);
        EXPECT_FALSE(run.playing(tile));
    }
    EXPECT_EQ(run.frame(conversation::names::kConversation), 1) << "hovering chooses nothing";
}

TEST_F(LessonMenuRun, ThePointerLeavingAnItemStillOnItsWayChangesNothing) {
    const std::string tile = item(4);
    run.enter(tile);
    // Two ticks leave the item in the middle of its animation, where the pointer's leaving must
    // neither move nor stop it.
    run.ticks(2);
    const int at = run.frame(tile);
    run.leave(tile);
    EXPECT_EQ(run.frame(tile), at);
    EXPECT_TRUE(run.playing(tile));
    run.ticks(20);
    EXPECT_FALSE(run.playing(tile));
    // The leaving is not remembered either: had it been, the item would have gone back to frame 1
    // on reaching its hovered look.
    EXPECT_GT(run.frame(tile), 1) << "it comes to rest on its hovered look";
}

}  // namespace
}  // namespace course::testing
