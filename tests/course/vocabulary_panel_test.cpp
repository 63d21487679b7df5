// The vocabulary panel: its state table on every section (opening, open, closing, closed
// again), clicks on `vocabulary` and `exitt` on the way, the conversation halted by every
// click on `vocabulary` and resumed by none, and the exit control's hover animation.
#include <gtest/gtest.h>

#include <string>

#include "course/content_paths.h"
#include "course/expected_sections.h"
#include "course/sentence_checks.h"

namespace course::testing {
namespace {

// Takes the run as an argument because several tests below build their own run beside the
// fixture's.
bool delayPending(CourseRun& run) { return run.playing(conversation::names::kDelayTimer); }

// Puts the panel into a known section and checks its frame together with its playing state. Both
// are needed: the frame alone cannot tell a panel resting on its closed frame from one that has
// just begun to open there.
struct VocabularyPanel : ::testing::Test {
    CourseRun run;
    void SetUp() override { run.toMainScreen(); }

    // The panel set on `lesson`'s section the way the lesson menu sets it, then silenced, so
    // that only the panel moves.
    void restOn(int lesson) {
        run.click(lessons::names::itemPath(lesson));
        // Choosing a lesson also starts its narration; stop halts it, so that no advance of the
        // conversation mixes with the panel's own moves.
        run.click(root::kStop);
    }
    void expectAt(int frame, bool playing) {
        EXPECT_EQ(run.frame(vocabulary::names::kPanel), frame);
        EXPECT_EQ(run.playing(vocabulary::names::kPanel), playing);
    }
};

TEST_F(VocabularyPanel, AtStartItRestsClosedOnLessonOne) {
    EXPECT_EQ(run.frame(vocabulary::names::kPanel), 1);
    EXPECT_EQ(run.label(vocabulary::names::kPanel), vocabulary::names::sectionLabel(1));
    EXPECT_FALSE(run.playing(vocabulary::names::kPanel));
    run.click(root::kStop);
    run.click(root::kVocabularyOpener);
    // More ticks than the opening needs, so standing on the open frame also shows that the panel
    // stops there.
    run.ticks(30);
    EXPECT_EQ(run.frame(vocabulary::names::kPanel), sectionOf(1).open);
}

// Follows the panel frame by frame through rest, open and back for each section. The checks one
// tick before each end pin the exact length: if open lay 10 frames after rest, 9 ticks would leave
// the panel playing on the ninth frame and the tenth would stop it.
TEST_F(VocabularyPanel, EverySectionOpensAndClosesThroughItsOwnFrames) {
    for (const ExpectedSection& section : kExpectedSections) {
        SCOPED_TRACE("lesson " + std::to_string(section.lesson));
        restOn(section.lesson);
        expectAt(section.rest, false);

        ASSERT_TRUE(run.click(root::kVocabularyOpener));
        // The tap sets the panel playing but does not move it; the first new frame comes with the
        // next tick.
        expectAt(section.rest, true);
        run.ticks(section.open - section.rest - 1);
        expectAt(section.open - 1, true);
        run.ticks(1);
        expectAt(section.open, false);
        // The exit control has to exist before at() is asked for it, hence an ASSERT here.
        ASSERT_TRUE(run.exists(vocabulary::names::kExit));
        EXPECT_TRUE(run.at(vocabulary::names::kExit).handCursor());
        // Waits on the open frame to show that the panel does not close, or run into the next
        // section, by itself.
        run.ticks(30);
        expectAt(section.open, false);

        ASSERT_TRUE(run.click(vocabulary::names::kExit));
        run.ticks(section.back - section.open - 1);
        expectAt(section.back - 1, true);
        run.ticks(1);
        // The tick that reaches the back frame ends on the rest frame, because the panel returns
        // there within the same tick. It therefore never stands on the back frame between two
        // ticks, and the section can be opened again.
        expectAt(section.rest, false);
        EXPECT_EQ(run.label(vocabulary::names::kPanel), section.label());
        run.ticks(30);
        expectAt(section.rest, false);
    }
}

// On the open frame the opener does what the exit does: the same number of ticks, back minus open,
// brings the panel to rest.
TEST_F(VocabularyPanel, TheOpenersButtonClosesTheOpenPanelToo) {
    restOn(7);
    run.click(root::kVocabularyOpener);
    run.ticks(30);
    expectAt(sectionOf(7).open, false);
    run.click(root::kVocabularyOpener);
    run.ticks(sectionOf(7).back - sectionOf(7).open);
    expectAt(sectionOf(7).rest, false);
}

// Each case taps a control three ticks into a move and expects the panel to reach its end on the
// tick it would have reached it anyway. A tap that restarted, reversed or halted the move would
// show in the frame right after it or in the frame at the end.
TEST_F(VocabularyPanel, ClicksWhileItOpensOrClosesChangeNothing) {
    struct Case {
        const char* name;
        std::string_view control;
        bool closing;
    };
    for (const Case k : {Case{"the opener while opening", root::kVocabularyOpener, false},
                         Case{"the exit while opening", vocabulary::names::kExit, false},
                         Case{"the opener while closing", root::kVocabularyOpener, true},
                         Case{"the exit while closing", vocabulary::names::kExit, true}}) {
        SCOPED_TRACE(k.name);
        // A run of its own for each case, so that no half-finished move is carried into the next.
        CourseRun fresh;
        fresh.toMainScreen();
        fresh.click(lessons::names::itemPath(4));
        fresh.click(root::kStop);
        const ExpectedSection& section = sectionOf(4);
        fresh.click(root::kVocabularyOpener);
        int from = section.rest;
        int to = section.open;  // the panel comes to stand here, clicked or not
        if (k.closing) {
            fresh.ticks(section.open - section.rest);
            // The closing is started with the exit in both closing cases; the control under test
            // is tapped later.
            fresh.click(vocabulary::names::kExit);
            from = section.open;
            to = section.rest;
        }
        fresh.ticks(3);
        // The result of the tap is not checked, since what counts is that the panel's move is
        // unaffected, whether or not the control took it.
        fresh.click(k.control);
        EXPECT_EQ(fresh.frame(vocabulary::names::kPanel), from + 3);
        EXPECT_TRUE(fresh.playing(vocabulary::names::kPanel));
        // Runs the rest of the move, less the three ticks already spent. When closing, the
        // distance is counted to the back frame although the panel then stands on rest, because
        // the return happens on that last tick.
        fresh.ticks((k.closing ? section.back : section.open) - from - 3);
        EXPECT_EQ(fresh.frame(vocabulary::names::kPanel), to);
        EXPECT_FALSE(fresh.playing(vocabulary::names::kPanel));
    }
}

TEST_F(VocabularyPanel, EveryClickOnTheButtonHaltsBothTracksAndEndsThePause) {
    // While closed (it opens), open (it closes), and on the way (it goes on).
    const ExpectedSection& section = sectionOf(1);
    // The three tick counts select the panel's state: 0 leaves it closed and untouched, the full
    // distance has it open, and 3 catches it on its way.
    for (const int ticksBefore : {0, section.open - section.rest, 3}) {
        SCOPED_TRACE("after " + std::to_string(ticksBefore) + " ticks");
        CourseRun fresh;
        fresh.toMainScreen();
        if (ticksBefore > 0) {
            fresh.click(root::kVocabularyOpener);
            fresh.ticks(ticksBefore);
        }
        // Both tracks and the delay timer are started by hand, after the first tap on the opener,
        // since that tap would have halted them. Having all three running at once lets a single
        // tap show that it halts each of them.
        fresh.at(conversation::names::kFirstHalfTrack).playFrom(conversation::names::cueLabel(20));
        fresh.at(conversation::names::kSecondHalfTrack).playFrom(conversation::names::cueLabel(200));
        fresh.at(conversation::names::kDelayTimer).playFrom(conversation::names::kDelaySettings[3]);
        // Moves the tracks off their cues, so that a track sent back to its cue would not pass for
        // one halted where it stood.
        fresh.ticks(2);
        const int first = fresh.frame(conversation::names::kFirstHalfTrack);
        const int second = fresh.frame(conversation::names::kSecondHalfTrack);
        fresh.click(root::kVocabularyOpener);
        EXPECT_FALSE(fresh.playing(conversation::names::kFirstHalfTrack));
        EXPECT_FALSE(fresh.playing(conversation::names::kSecondHalfTrack));
        EXPECT_EQ(fresh.frame(conversation::names::kFirstHalfTrack), first) << "halted where it stood";
        EXPECT_EQ(fresh.frame(conversation::names::kSecondHalfTrack), second);
        EXPECT_FALSE(delayPending(fresh));
        EXPECT_EQ(fresh.frame(conversation::names::kDelayTimer), 1);
    }
}

TEST_F(VocabularyPanel, OpeningWithNothingRunningChangesNothingElse) {
    // After stop, both tracks and the timer stand on frame 1, which makes any start or jump caused
    // by the opener visible.
    run.click(root::kStop);
    const int sentence = run.frame(conversation::names::kConversation);
    run.click(root::kVocabularyOpener);
    EXPECT_TRUE(run.playing(vocabulary::names::kPanel));
    EXPECT_EQ(run.frame(conversation::names::kConversation), sentence);
    EXPECT_EQ(run.frame(conversation::names::kFirstHalfTrack), 1);
    EXPECT_EQ(run.frame(conversation::names::kSecondHalfTrack), 1);
    EXPECT_EQ(run.frame(conversation::names::kDelayTimer), 1);
}

TEST_F(VocabularyPanel, ClosingResumesNothing) {
    run.click(lessons::names::itemPath(2));
    // Brings the narration into the middle of a sentence, so there is something to halt and a
    // frame to compare later.
    run.ticks(12);
    const int sentence = run.frame(conversation::names::kConversation);
    run.click(root::kVocabularyOpener);
    // Read after the tap, so it is the frame on which the opener halted the track; opening,
    // closing and the long wait must leave it there.
    const int halted = run.frame(conversation::names::kFirstHalfTrack);
    run.ticks(30);
    run.click(vocabulary::names::kExit);
    run.ticks(60);
    expectAt(sectionOf(2).rest, false);
    EXPECT_FALSE(run.playing(conversation::names::kFirstHalfTrack));
    EXPECT_EQ(run.frame(conversation::names::kFirstHalfTrack), halted);
    EXPECT_FALSE(delayPending(run));
    // Time enough for a leftover delay or narration to move the conversation if closing the panel
    // had set one going.
    run.ticks(1000);
    EXPECT_EQ(run.frame(conversation::names::kConversation), sentence) << "the conversation waits for the learner";
    run.click(root::kPlay);
    EXPECT_TRUE(run.playing(conversation::names::kFirstHalfTrack)) << "until a transport button resumes it";
}

// Coming onto the exit plays it to a hovered look, where it holds; leaving plays it back to frame
// 1. A pointer that returns during the way back does not turn it round, so the exit ends on frame
// 1 although the pointer is over it.
TEST_F(VocabularyPanel, TheExitPlaysItsHoverAnimationAsThePointerComesAndGoes) {
    run.click(root::kStop);
    run.click(root::kVocabularyOpener);
    run.ticks(20);
    const std::string_view exit = vocabulary::names::kExit;
    EXPECT_EQ(run.frame(exit), 1);
    EXPECT_FALSE(run.playing(exit));
    run.enter(exit);
    run.ticks(20);
    // The hovered frame's number is not fixed here; it just has to lie beyond frame 1 and be held.
    const int hovered = run.frame(exit);
    EXPECT_GT(hovered, 1);
    EXPECT_FALSE(run.playing(exit)) << "it holds its hovered look";
    run.leave(exit);
    // Two ticks put the exit on its way back but not yet at rest, so the next enter falls in the
    // middle of the animation.
    run.ticks(2);
    run.enter(exit);  // on its way back: it goes on
    run.ticks(20);
    EXPECT_EQ(run.frame(exit), 1);
    EXPECT_FALSE(run.playing(exit));
    EXPECT_EQ(run.frame(vocabulary::names::kPanel), sectionOf(1).open) << "hovering closes nothing";
}

}  // namespace
}  // namespace course::testing
