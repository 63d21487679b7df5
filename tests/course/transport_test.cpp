// The transport buttons during a sentence's narration, during the pause after it and at rest,
// across the boundary of the two halves, and the play button's narration of the sentence shown.
#include <gtest/gtest.h>

#include "conversation/narration.h"
#include "course/sentence_checks.h"

namespace course::testing {
namespace {

int stopPointOf(int sentence) {
    return conversation::NarrationTable::fromPackage(coursePackage()).slotOf(sentence)->stopFrame;
}

struct Transport : ::testing::Test {
    CourseRun run;
    void SetUp() override { run.toMainScreen(); }

    // Enters the sentence afresh the way a learner reaches it, through its lesson's first
    // sentence (which sets the title), and lets its narration run a little.
    void narrate(int sentence, int ticks = 10) {
        const int first = rowOf(sentence).lessonFirst;
        run.at("txtcon").stopAt(first == 1 ? 2 : first - 1);
        run.at("txtcon").stopAt(first);
        if (sentence != first) run.at("txtcon").stopAt(sentence);
        run.ticks(ticks);
    }
    // The sentence's narration has ended on its stop point and the pause after it runs.
    void pauseAfter(int sentence) {
        narrate(sentence, 0);
        const std::string track = rowOf(sentence).track;
        while (run.playing(track)) run.ticks(1);
        ASSERT_EQ(run.frame(track), stopPointOf(sentence));
        ASSERT_TRUE(run.playing("timerr/delaytime"));
    }
    bool delayPending() { return run.playing("timerr/delaytime"); }
};

TEST_F(Transport, PauseHaltsBothTracksWhereTheyStandAndTheConversationWaits) {
    narrate(5);
    const int at = run.frame("mysound");
    run.click("puseb");
    EXPECT_EQ(run.frame("mysound"), at);
    EXPECT_FALSE(run.playing("mysound"));
    EXPECT_FALSE(run.playing("mysound2"));
    run.ticks(2000);
    EXPECT_EQ(run.frame("txtcon"), 5);
    EXPECT_EQ(run.frame("mysound"), at);
}

TEST_F(Transport, EveryTransportButtonEndsAPendingPause) {
    for (const char* button : {"playb", "stopb", "puseb", "nextb", "prevb"}) {
        SCOPED_TRACE(button);
        pauseAfter(20);
        run.click(button);
        EXPECT_FALSE(delayPending());
        EXPECT_EQ(run.frame("timerr/delaytime"), 1);
    }
}

TEST_F(Transport, AfterAPauseTheConversationMovesOnlyAsFarAsTheButton) {
    struct Case {
        const char* button;
        int sentence;  // where the conversation stands afterwards, for good
    };
    for (const Case k : {Case{"puseb", 20}, Case{"stopb", 20}, Case{"nextb", 21}, Case{"prevb", 19}}) {
        SCOPED_TRACE(k.button);
        pauseAfter(20);
        run.click(k.button);
        if (std::string(k.button) == "nextb" || std::string(k.button) == "prevb") run.click("puseb");
        run.ticks(1500);
        EXPECT_EQ(run.frame("txtcon"), k.sentence);
    }
}

TEST_F(Transport, StopRewindsBothTracksAndLeavesTheText) {
    narrate(30);
    run.click("stopb");
    for (const char* track : {"mysound", "mysound2"}) {
        EXPECT_EQ(run.frame(track), 1) << track;
        EXPECT_FALSE(run.playing(track)) << track;
    }
    EXPECT_EQ(run.frame("txtcon"), 30);
}

TEST_F(Transport, PlayNarratesTheSentenceShownOnItsOwnTrack) {
    struct Case {
        const char* name;
        int sentence;
        void (*before)(Transport&);
        bool fromWhereItStands;  // else from the sentence's cue
    };
    const Case cases[] = {
        {"paused in mid-sentence, first half", 12, [](Transport& t) { t.run.click("puseb"); }, true},
        {"paused in mid-sentence, second half", 200, [](Transport& t) { t.run.click("puseb"); }, true},
        {"after stop", 12, [](Transport& t) { t.run.click("stopb"); }, false},
        {"after stop, second half", 240, [](Transport& t) { t.run.click("stopb"); }, false},
        {"on a finished sentence", 12, [](Transport& t) { t.pauseAfter(12); }, false},
        {"on a finished sentence, second half", 260, [](Transport& t) { t.pauseAfter(260); }, false},
        {"narrating", 12, [](Transport&) {}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        narrate(k.sentence);
        k.before(*this);
        const ExpectedSentence row = rowOf(k.sentence);
        const std::string other = row.track == "mysound" ? "mysound2" : "mysound";
        const int otherFrame = run.frame(other);
        const bool otherPlaying = run.playing(other);
        const int standing = run.frame(row.track);
        run.click("playb");
        EXPECT_TRUE(run.playing(row.track));
        EXPECT_EQ(run.frame(row.track), k.fromWhereItStands ? standing : cueFrame(run, k.sentence));
        EXPECT_EQ(run.frame(other), otherFrame) << "the other track is left alone";
        EXPECT_EQ(run.playing(other), otherPlaying);
        EXPECT_EQ(run.frame("txtcon"), k.sentence);
        EXPECT_FALSE(delayPending());
        run.click("stopb");
    }
}

TEST_F(Transport, NextAndPreviousRestartNarrationAfterAPauseOrAStop) {
    for (const char* before : {"puseb", "stopb"}) {
        SCOPED_TRACE(before);
        narrate(60);
        run.click(before);
        run.click("nextb");
        expectSentenceJustEntered(run, 61);
        run.click("prevb");
        expectSentenceJustEntered(run, 60);
    }
}

TEST_F(Transport, AStepAcrossTheHalvesLeavesTheOldTrackToFinishItsSentence) {
    narrate(190, 10);
    ASSERT_TRUE(run.playing("mysound"));
    run.click("nextb");
    expectSentenceJustEntered(run, 191);
    EXPECT_TRUE(run.playing("mysound")) << "the old track plays on";
    while (run.playing("mysound")) run.ticks(1);
    EXPECT_EQ(run.frame("mysound"), stopPointOf(190));
    EXPECT_TRUE(delayPending()) << "its stop point reads the selector as usual";
    while (delayPending()) run.ticks(1);
    run.ticks(1);
    EXPECT_EQ(run.frame("txtcon"), 192) << "the end of that delay moves the conversation on";
}

TEST_F(Transport, StepsPastEitherEndHoldAndEndThePause) {
    pauseAfter(302);
    run.click("nextb");
    EXPECT_EQ(run.frame("txtcon"), 302);
    EXPECT_FALSE(delayPending());
    pauseAfter(1);
    run.click("prevb");
    EXPECT_EQ(run.frame("txtcon"), 1);
    EXPECT_FALSE(delayPending());
}

TEST_F(Transport, TwoQuickStepsEnterTwoSentencesAndNarrateTheSecond) {
    narrate(70);
    run.click("nextb");
    run.click("nextb");
    expectSentenceJustEntered(run, 72);
    while (run.playing("mysound")) run.ticks(1);
    EXPECT_EQ(run.frame("mysound"), stopPointOf(72));
}

}  // namespace
}  // namespace course::testing
