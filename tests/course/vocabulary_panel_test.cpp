// The vocabulary panel: its state table on every section (opening, open, closing, closed
// again), clicks on `vocabulary` and `exitt` on the way, the conversation halted by every
// click on `vocabulary` and resumed by none, and the exit control's hover animation.
#include <gtest/gtest.h>

#include <string>

#include "course/expected_sections.h"
#include "course/sentence_checks.h"

namespace course::testing {
namespace {

bool delayPending(CourseRun& run) { return run.playing("timerr/delaytime"); }

struct VocabularyPanel : ::testing::Test {
    CourseRun run;
    void SetUp() override { run.toMainScreen(); }

    // The panel set on `lesson`'s section the way the lesson menu sets it, then silenced, so
    // that only the panel moves.
    void restOn(int lesson) {
        run.click("lessonmenu/lesson" + std::to_string(lesson));
        run.click("stopb");
    }
    void expectAt(int frame, bool playing) {
        EXPECT_EQ(run.frame("voc"), frame);
        EXPECT_EQ(run.playing("voc"), playing);
    }
};

TEST_F(VocabularyPanel, AtStartItRestsClosedOnLessonOne) {
    EXPECT_EQ(run.frame("voc"), 1);
    EXPECT_EQ(run.label("voc"), "textls1");
    EXPECT_FALSE(run.playing("voc"));
    run.click("stopb");
    run.click("vocabulary");
    run.ticks(30);
    EXPECT_EQ(run.frame("voc"), sectionOf(1).open);
}

TEST_F(VocabularyPanel, EverySectionOpensAndClosesThroughItsOwnFrames) {
    for (const ExpectedSection& section : kExpectedSections) {
        SCOPED_TRACE("lesson " + std::to_string(section.lesson));
        restOn(section.lesson);
        expectAt(section.rest, false);

        ASSERT_TRUE(run.click("vocabulary"));
        expectAt(section.rest, true);
        run.ticks(section.open - section.rest - 1);
        expectAt(section.open - 1, true);
        run.ticks(1);
        expectAt(section.open, false);
        ASSERT_TRUE(run.exists("voc/exitt"));
        EXPECT_TRUE(run.at("voc/exitt").handCursor());
        run.ticks(30);
        expectAt(section.open, false);

        ASSERT_TRUE(run.click("voc/exitt"));
        run.ticks(section.back - section.open - 1);
        expectAt(section.back - 1, true);
        run.ticks(1);
        expectAt(section.rest, false);
        EXPECT_EQ(run.label("voc"), section.label());
        run.ticks(30);
        expectAt(section.rest, false);
    }
}

TEST_F(VocabularyPanel, TheOpenersButtonClosesTheOpenPanelToo) {
    restOn(7);
    run.click("vocabulary");
    run.ticks(30);
    expectAt(sectionOf(7).open, false);
    run.click("vocabulary");
    run.ticks(sectionOf(7).back - sectionOf(7).open);
    expectAt(sectionOf(7).rest, false);
}

TEST_F(VocabularyPanel, ClicksWhileItOpensOrClosesChangeNothing) {
    struct Case {
        const char* name;
        const char* control;
        bool closing;
    };
    for (const Case k : {Case{"vocabulary while opening", "vocabulary", false},
                         Case{"exitt while opening", "voc/exitt", false},
                         Case{"vocabulary while closing", "vocabulary", true},
                         Case{"exitt while closing", "voc/exitt", true}}) {
        SCOPED_TRACE(k.name);
        CourseRun fresh;
        fresh.toMainScreen();
        fresh.click("lessonmenu/lesson4");
        fresh.click("stopb");
        const ExpectedSection& section = sectionOf(4);
        fresh.click("vocabulary");
        int from = section.rest;
        int to = section.open;  // the panel comes to stand here, clicked or not
        if (k.closing) {
            fresh.ticks(section.open - section.rest);
            fresh.click("voc/exitt");
            from = section.open;
            to = section.rest;
        }
        fresh.ticks(3);
        fresh.click(k.control);
        EXPECT_EQ(fresh.frame("voc"), from + 3);
        EXPECT_TRUE(fresh.playing("voc"));
        fresh.ticks((k.closing ? section.back : section.open) - from - 3);
        EXPECT_EQ(fresh.frame("voc"), to);
        EXPECT_FALSE(fresh.playing("voc"));
    }
}

TEST_F(VocabularyPanel, EveryClickOnTheButtonHaltsBothTracksAndEndsThePause) {
    // While closed (it opens), open (it closes), and on the way (it goes on).
    const ExpectedSection& section = sectionOf(1);
    for (const int ticksBefore : {0, section.open - section.rest, 3}) {
        SCOPED_TRACE("after " + std::to_string(ticksBefore) + " ticks");
        CourseRun fresh;
        fresh.toMainScreen();
        if (ticksBefore > 0) {
            fresh.click("vocabulary");
            fresh.ticks(ticksBefore);
        }
        fresh.at("mysound").playFrom("s20");
        fresh.at("mysound2").playFrom("s200");
        fresh.at("timerr/delaytime").playFrom("t4");
        fresh.ticks(2);
        const int first = fresh.frame("mysound");
        const int second = fresh.frame("mysound2");
        fresh.click("vocabulary");
        EXPECT_FALSE(fresh.playing("mysound"));
        EXPECT_FALSE(fresh.playing("mysound2"));
        EXPECT_EQ(fresh.frame("mysound"), first) << "halted where it stood";
        EXPECT_EQ(fresh.frame("mysound2"), second);
        EXPECT_FALSE(delayPending(fresh));
        EXPECT_EQ(fresh.frame("timerr/delaytime"), 1);
    }
}

TEST_F(VocabularyPanel, OpeningWithNothingRunningChangesNothingElse) {
    run.click("stopb");
    const int sentence = run.frame("txtcon");
    run.click("vocabulary");
    EXPECT_TRUE(run.playing("voc"));
    EXPECT_EQ(run.frame("txtcon"), sentence);
    EXPECT_EQ(run.frame("mysound"), 1);
    EXPECT_EQ(run.frame("mysound2"), 1);
    EXPECT_EQ(run.frame("timerr/delaytime"), 1);
}

TEST_F(VocabularyPanel, ClosingResumesNothing) {
    run.click("lessonmenu/lesson2");
    run.ticks(12);
    const int sentence = run.frame("txtcon");
    run.click("vocabulary");
    const int halted = run.frame("mysound");
    run.ticks(30);
    run.click("voc/exitt");
    run.ticks(60);
    expectAt(sectionOf(2).rest, false);
    EXPECT_FALSE(run.playing("mysound"));
    EXPECT_EQ(run.frame("mysound"), halted);
    EXPECT_FALSE(delayPending(run));
    run.ticks(1000);
    EXPECT_EQ(run.frame("txtcon"), sentence) << "the conversation waits for the learner";
    run.click("playb");
    EXPECT_TRUE(run.playing("mysound")) << "until a transport button resumes it";
}

TEST_F(VocabularyPanel, TheExitPlaysItsHoverAnimationAsThePointerComesAndGoes) {
    run.click("stopb");
    run.click("vocabulary");
    run.ticks(20);
    const char* exit = "voc/exitt";
    EXPECT_EQ(run.frame(exit), 1);
    EXPECT_FALSE(run.playing(exit));
    run.enter(exit);
    run.ticks(20);
    const int hovered = run.frame(exit);
    EXPECT_GT(hovered, 1);
    EXPECT_FALSE(run.playing(exit)) << "it holds its hovered look";
    run.leave(exit);
    run.ticks(2);
    run.enter(exit);  // on its way back: it goes on
    run.ticks(20);
    EXPECT_EQ(run.frame(exit), 1);
    EXPECT_FALSE(run.playing(exit));
    EXPECT_EQ(run.frame("voc"), sectionOf(1).open) << "hovering closes nothing";
}

}  // namespace
}  // namespace course::testing
