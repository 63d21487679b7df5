// The quiz panel: its rest, its opening from rest by its opener, its closing by its exit, a
// click on the opener at every stage of its life, the exit's hover pulse, and what opening and
// closing do to the conversation.
#include <gtest/gtest.h>

#include <functional>

#include "course/content_paths.h"
#include "course/course_run.h"

namespace course::testing {
namespace {

// The panel's frames as the quiz promises them.
constexpr int kRest = 2;
// The frame on which the opening animation stops and the panel stays open.
constexpr int kOpen = 15;
// The exit sends the panel here from the open frame, and from here it plays to its last frame and
// wraps round.
constexpr int kClosing = 17;

struct QuizPanel : ::testing::Test {
    CourseRun run;
    void SetUp() override { run.toMainScreen(); }

    // Ticks until the panel stops, at most `limit` ticks; returns how many it took.
    int ticksUntilStill(int limit = 100) {
        // The limit keeps a panel that never stops from hanging the test. In that case the count
        // returned is the limit itself, which the exact comparisons on it would reject.
        int ticks = 0;
        while (run.playing(quiz::names::kPanel) && ticks < limit) {
            run.ticks(1);
            ++ticks;
        }
        return ticks;
    }
    // Needs the panel at rest, since a click on the opener at any other stage sends it back to
    // rest instead of opening it.
    void open() {
        run.click(root::kQuizOpener);
        ticksUntilStill();
    }
};

TEST_F(QuizPanel, RestsShowingNothingUntilOpenedThenOpensAndClosesBackToRest) {
    EXPECT_EQ(run.frame(quiz::names::kPanel), kRest);
    EXPECT_FALSE(run.playing(quiz::names::kPanel));
    EXPECT_FALSE(run.exists(quiz::names::kExitPath));

    run.click(root::kQuizOpener);
    EXPECT_EQ(run.frame(quiz::names::kPanel), kRest) << "the go-to aims at the frame it stands on";
    EXPECT_TRUE(run.playing(quiz::names::kPanel)) << "its rest frame's action must not stop it again";
    run.ticks(1);
    EXPECT_EQ(run.frame(quiz::names::kPanel), kRest + 1);
    // One tick has already taken the panel from 2 to 3, so 15 - 2 - 1 = 12 remain to the open
    // frame.
    EXPECT_EQ(ticksUntilStill(), kOpen - kRest - 1);
    EXPECT_EQ(run.frame(quiz::names::kPanel), kOpen);
    EXPECT_TRUE(run.at(quiz::names::kExitPath).handCursor());
    EXPECT_EQ(run.frame(quiz::names::kQuestionsPath), 1);
    EXPECT_EQ(run.label(quiz::names::kVerdict), quiz::names::kNoVerdict);

    ASSERT_TRUE(run.click(quiz::names::kExitPath));
    EXPECT_EQ(run.frame(quiz::names::kPanel), kClosing);
    EXPECT_TRUE(run.playing(quiz::names::kPanel));
    const int last = run.at(quiz::names::kPanel).totalFrames();
    // It takes last - 17 ticks to reach the last frame, then one to wrap to frame 1 and one more
    // to the rest frame 2. With 30 frames, for example, that would be 13 + 2 = 15.
    EXPECT_EQ(ticksUntilStill(), last - kClosing + kRest) << "it runs to its last frame, wraps and rests";
    EXPECT_EQ(run.frame(quiz::names::kPanel), kRest);
    EXPECT_FALSE(run.exists(quiz::names::kExitPath));
}

TEST_F(QuizPanel, QuizeeWhileOpeningOpenOrClosingSendsItStraightBackToRest) {
    struct Case {
        const char* name;
        // Brings the panel to the state named. The lambdas capture by reference and are called
        // inside the loop, so they act on the fixture's run at that moment.
        std::function<void()> before;
    };
    const Case cases[] = {
        {"opening", [&] {
             run.click(root::kQuizOpener);
             run.ticks(5);
         }},
        {"open", [&] { open(); }},
        {"closing", [&] {
             open();
             run.click(quiz::names::kExitPath);
             run.ticks(3);
         }},
        {"just sent to its closing", [&] {
             open();
             // No tick follows the click, so the opener meets the panel on the very first frame of
             // its closing.
             run.click(quiz::names::kExitPath);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one run, so the panel is put back to rest before each and open() starts
        // from where it needs to.
        run.at(quiz::names::kPanel).stopAt(kRest);
        c.before();
        ASSERT_NE(run.frame(quiz::names::kPanel), kRest);
        run.click(root::kQuizOpener);
        EXPECT_EQ(run.frame(quiz::names::kPanel), kRest);
        EXPECT_FALSE(run.playing(quiz::names::kPanel)) << "the rest frame's action stops it, with no closing animation";
        // Gives a delayed reopening or a leftover closing the time to show itself.
        run.ticks(30);
        EXPECT_EQ(run.frame(quiz::names::kPanel), kRest);
        EXPECT_FALSE(run.exists(quiz::names::kExitPath));
    }
}

TEST_F(QuizPanel, TheExitPulsesOnceWhenThePointerComesAndOnceWhenItGoes) {
    open();
    const std::string exit(quiz::names::kExitPath);
    EXPECT_EQ(run.frame(exit), 1);
    EXPECT_FALSE(run.playing(exit)) << "the exit holds still until the pointer comes";
    for (const bool entering : {true, false}) {
        SCOPED_TRACE(entering ? "enter" : "leave");
        entering ? run.enter(exit) : run.leave(exit);
        EXPECT_TRUE(run.playing(exit));
        run.ticks(1);
        EXPECT_EQ(run.frame(exit), 2);
        // The pulse is on frame 2 here and wraps to 1 after totalFrames - 1 more ticks. The one
        // tick to spare shows that it holds there and does not start a second round.
        run.ticks(run.at(exit).totalFrames());
        EXPECT_EQ(run.frame(exit), 1) << "the pulse ends on the resting frame";
        EXPECT_FALSE(run.playing(exit));
    }
    EXPECT_EQ(run.frame(quiz::names::kPanel), kOpen) << "hovering does not close the panel";
}

TEST_F(QuizPanel, OpeningHaltsTheNarrationAndEndsAPauseAndClosingResumesNothing) {
    struct Case {
        const char* name;
        int sentence;
        bool duringPause;  // else in mid-sentence
    };
    const Case cases[] = {
        {"mid-sentence, first half", 5, false},
        {"mid-sentence, second half", 200, false},
        {"during the pause after a sentence", 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string track(c.sentence <= 190 ? conversation::names::kFirstHalfTrack
                                                  : conversation::names::kSecondHalfTrack);
        // Puts the conversation on the sentence directly, which also sets its narration going.
        // Sentences up to 190 are on the first track, so 200 covers the second.
        run.at(conversation::names::kConversation).stopAt(c.sentence);
        run.ticks(10);
        while (c.duringPause && run.playing(track)) run.ticks(1);
        // Both checks guard the set-up: exactly one of the track and the timer is running when the
        // opener is clicked.
        ASSERT_EQ(run.playing(track), !c.duringPause);
        ASSERT_EQ(run.playing(conversation::names::kDelayTimer), c.duringPause) << "the delay selector runs a pause";

        run.click(root::kQuizOpener);
        EXPECT_FALSE(run.playing(conversation::names::kFirstHalfTrack));
        EXPECT_FALSE(run.playing(conversation::names::kSecondHalfTrack));
        EXPECT_EQ(run.frame(conversation::names::kDelayTimer), 1);
        EXPECT_FALSE(run.playing(conversation::names::kDelayTimer));
        // Read after the click, so it is the frame where opening halted the track, and the check
        // at the end shows that closing has not moved it.
        const int trackFrame = run.frame(track);

        ticksUntilStill();
        run.click(quiz::names::kExitPath);
        ticksUntilStill();
        run.ticks(400);  // longer than any pause
        EXPECT_EQ(run.frame(conversation::names::kConversation), c.sentence)
            << "the conversation waits on its sentence";
        EXPECT_FALSE(run.playing(track));
        EXPECT_EQ(run.frame(track), trackFrame) << "the narration stays halted where it stood";
        EXPECT_FALSE(run.playing(conversation::names::kDelayTimer));
    }
}

}  // namespace
}  // namespace course::testing
