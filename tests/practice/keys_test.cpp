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
};

TEST(Keys, EscapeClosesThePanelThatStandsOpenAndOtherKeysWaitMeanwhile) {
    const std::vector<PanelCase> cases = {
        {"about", "aboutt", 17, 1},
        {"vocabulary", "voc", 15, 1},
        {"quizee", "quizehome", 15, 2},
        {"record", "Recordd", 18, 1},
        {"a1", "grammar/grammer", 365, 1},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.panel);
        CourseRun run;
        run.toMainScreen();
        ASSERT_TRUE(run.click(c.opener));
        // While the panel opens, neither Escape nor the keys under it do anything.
        run.ticks(3);
        const int opening = run.frame(c.panel);
        ASSERT_NE(opening, c.rest);
        for (const char* key : {"escape", "right", "5", "space"}) run.course().keyDown(key);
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

TEST(Keys, EscapeWithNoPanelOpenChangesNothing) {
    CourseRun run;
    midSentence(run);
    const std::string before = stateOf(run);
    run.course().keyDown("escape");
    EXPECT_EQ(stateOf(run), before);
}

}  // namespace
}  // namespace course::testing
