// The keys of a desktop keyboard: each does what a tap on its control does, and nothing while
// a panel is out but Escape, which closes the panel that stands open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/course_run.h"

namespace course::testing {
namespace {

// What the keys can change: the conversation, both tracks, the pause, the title and the
// vocabulary panel's section.
std::string stateOf(CourseRun& run) {
    std::string state;
    for (const char* clip : {"txtcon", "mysound", "mysound2", "timerr/delaytime", "lessontitel", "voc"})
        state += std::string(clip) + "=" + std::to_string(run.frame(clip)) + (run.playing(clip) ? "+ " : " ");
    return state;
}

// Brings a run to the second sentence with its narration under way.
void midSentence(CourseRun& run) {
    run.toMainScreen();
    run.click("nextb");
    run.ticks(30);
}

struct KeyAndControl {
    const char* key;
    const char* control;  // the control whose tap the key stands for
};

TEST(Keys, EachKeyDoesWhatATapOnItsControlDoes) {
    const std::vector<KeyAndControl> cases = {
        {"space", "puseb"},   {"right", "nextb"}, {"down", "nextb"},
        {"left", "prevb"},    {"up", "prevb"},    {"1", "lessonmenu/lesson1"},
        {"4", "lessonmenu/lesson4"}, {"9", "lessonmenu/lesson9"}, {"0", "lessonmenu/lesson10"},
        {"keypad 7", "lessonmenu/lesson7"},
    };
    for (const KeyAndControl& c : cases) {
        SCOPED_TRACE(c.key);
        CourseRun byKey;
        CourseRun byTap;
        midSentence(byKey);
        midSentence(byTap);
        const std::string before = stateOf(byKey);
        byKey.course().keyDown(c.key);
        ASSERT_TRUE(byTap.click(c.control));
        EXPECT_NE(stateOf(byKey), before);
        EXPECT_EQ(stateOf(byKey), stateOf(byTap));
        byKey.ticks(40);
        byTap.ticks(40);
        EXPECT_EQ(stateOf(byKey), stateOf(byTap));
    }
}

TEST(Keys, SpacePausesARunningConversationAndPlaysAStillOne) {
    CourseRun run;
    midSentence(run);
    ASSERT_TRUE(run.playing("mysound"));
    run.course().keyDown("space");
    const int halted = run.frame("mysound");
    EXPECT_FALSE(run.playing("mysound"));
    run.ticks(10);
    EXPECT_EQ(run.frame("mysound"), halted);
    run.course().keyDown("space");
    EXPECT_TRUE(run.playing("mysound"));
    run.ticks(5);
    EXPECT_EQ(run.frame("mysound"), halted + 5);

    // During the pause after a sentence, Space ends the pause as the pause button does.
    while (!run.playing("timerr/delaytime")) run.ticks(1);
    run.course().keyDown("space");
    EXPECT_FALSE(run.playing("timerr/delaytime"));
    EXPECT_EQ(run.frame("timerr/delaytime"), 1);
}

TEST(Keys, UnknownKeysAndTheBackKeyKeepTheirWays) {
    CourseRun run;
    midSentence(run);
    const std::string before = stateOf(run);
    for (const char* key : {"a", "return", "f1", "keypad", "11", ""}) run.course().keyDown(key);
    EXPECT_EQ(stateOf(run), before);
    run.calls();
    run.course().keyDown("back");
    EXPECT_EQ(run.calls(), R"({"call":"keyCancelled","key":"back"})");
    EXPECT_EQ(stateOf(run), before);
}

struct PanelCase {
    const char* opener;
    const char* panel;
    int open;  // the frame it stands open on
    int rest;  // the frame it comes back to
    bool escapeWhileOpening = false;  // Escape closes it before it stands open
};

TEST(Keys, EscapeClosesThePanelThatStandsOpenAndOtherKeysWaitMeanwhile) {
    const std::vector<PanelCase> cases = {
        {"about", "aboutt", 17, 1},
        {"vocabulary", "voc", 15, 1},
        {"quizee", "quizehome", 15, 2},
        {"record", "Recordd", 18, 1},
        {"a1", "grammar/grammer", 365, 1, true},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.panel);
        CourseRun run;
        run.toMainScreen();
        ASSERT_TRUE(run.click(c.opener));
        // While the panel opens, the keys under it do nothing, nor does Escape but on the board
        // with the long opening.
        run.ticks(3);
        const int opening = run.frame(c.panel);
        ASSERT_NE(opening, c.rest);
        for (const char* key : {"right", "5", "space"}) run.course().keyDown(key);
        if (!c.escapeWhileOpening) run.course().keyDown("escape");
        EXPECT_EQ(run.frame("txtcon"), 1);
        EXPECT_EQ(run.frame(c.panel), opening);
        for (int i = 0; i < 1000 && run.frame(c.panel) != c.open; ++i) run.ticks(1);
        ASSERT_EQ(run.frame(c.panel), c.open);
        run.ticks(60);  // the grammar section's exit comes into use a little after the board

        run.course().keyDown("3");
        EXPECT_EQ(run.frame("txtcon"), 1);
        run.course().keyDown("escape");
        for (int i = 0; i < 1000 && run.frame(c.panel) != c.rest; ++i) run.ticks(1);
        EXPECT_EQ(run.frame(c.panel), c.rest);
        // Closed, the keys act again.
        run.course().keyDown("3");
        EXPECT_EQ(run.frame("txtcon"), 102);
    }
}

// What leaving the grammar section changes: its board, its background and its narration.
std::string sectionState(CourseRun& run) {
    std::string state;
    for (const char* clip : {"grammar/grammer", "grammar/grammarbackground", "grammar/Gsoundg/l1",
                             "grammar/Gsoundg/l6", "txtcon", "mysound"})
        state += std::string(clip) + "=" + std::to_string(run.frame(clip)) + (run.playing(clip) ? "+ " : " ");
    return state;
}

// The board takes fifteen seconds to open; its exit takes taps from frame 44 on. Escape leaves
// from the first frame, and where the exit takes taps it does just what a tap on it does.
TEST(Keys, EscapeLeavesTheGrammarBoardAtAnyPointOfItsOpeningAsItsExitDoes) {
    const char* exit = "grammar/grammer/exitholder/exitg";
    for (const int ticks : {0, 1, 20, 41, 42, 43, 100, 250, 362, 363, 500}) {
        SCOPED_TRACE(ticks);
        CourseRun byKey;
        CourseRun byExit;
        for (CourseRun* run : {&byKey, &byExit}) {
            run->toMainScreen();
            ASSERT_TRUE(run->click("a1"));
            // A topic opened and started on the way: it is narrated when the learner leaves.
            if (ticks >= 250) {
                run->ticks(200);
                ASSERT_TRUE(run->click("grammar/grammer/movieClip_6"));
                run->ticks(20);
                ASSERT_TRUE(run->click("grammar/grammer/stageg/stageg1/gramar1/startg"));
                run->ticks(ticks - 220);
            } else {
                run->ticks(ticks);
            }
        }
        const int board = byKey.frame("grammar/grammer");
        ASSERT_GT(board, 1);
        if (ticks >= 250) {
            ASSERT_TRUE(byKey.playing("grammar/Gsoundg/l1")) << "topic 1 is narrated";
        }
        byKey.course().keyDown("escape");
        EXPECT_EQ(byKey.frame("grammar/grammer"), 1);
        EXPECT_FALSE(byKey.playing("grammar/grammer"));
        // The exit takes taps part-way through the opening: from then on the two agree.
        const bool exitTaken = byExit.click(exit) && byExit.frame("grammar/grammer") == 1;
        EXPECT_EQ(exitTaken, board >= 44) << "on the board's frame " << board;
        if (exitTaken) {
            EXPECT_EQ(sectionState(byKey), sectionState(byExit));
            byKey.ticks(30);
            byExit.ticks(30);
            EXPECT_EQ(sectionState(byKey), sectionState(byExit));
        }
        // Left, the keys act again.
        byKey.course().keyDown("3");
        EXPECT_EQ(byKey.frame("txtcon"), 102);
    }
}

// Panels open over one another (a tap can reach an opener the panel in front does not cover):
// Escape closes the one in front, which the learner sees, and the next Escape the one behind.
TEST(Keys, EscapeClosesThePanelInFrontFirst) {
    CourseRun run;
    run.toMainScreen();
    ASSERT_TRUE(run.click("vocabulary"));
    run.ticks(20);
    ASSERT_TRUE(run.click("quizee"));
    run.ticks(20);
    ASSERT_EQ(run.frame("voc"), 15);
    ASSERT_EQ(run.frame("quizehome"), 15);
    run.course().keyDown("escape");
    run.ticks(20);
    EXPECT_EQ(run.frame("quizehome"), 2) << "the quiz, in front, closes first";
    EXPECT_EQ(run.frame("voc"), 15);
    run.course().keyDown("escape");
    run.ticks(20);
    EXPECT_EQ(run.frame("voc"), 1);
}

// The grammar button takes taps from the start-up on, before the conversation's tracks stand on
// the stage: a board opened then still answers Escape.
TEST(Keys, TheGrammarBoardOpenedDuringTheIntroAnswersEscape) {
    CourseRun run;
    run.ticks(2);
    ASSERT_FALSE(run.exists("mysound"));
    ASSERT_TRUE(run.click("a1"));
    run.ticks(10);
    ASSERT_GT(run.frame("grammar/grammer"), 1);
    run.course().keyDown("escape");
    EXPECT_EQ(run.frame("grammar/grammer"), 1);
}

TEST(Keys, EscapeWithNoPanelOpenChangesNothing) {
    CourseRun run;
    midSentence(run);
    const std::string before = stateOf(run);
    run.course().keyDown("escape");
    EXPECT_EQ(stateOf(run), before);
}

}  // namespace
}  // namespace course::testing
