// The transport buttons during a sentence's narration, during the pause after it and at rest,
// across the boundary of the two halves, and the play button's narration of the sentence shown.
#include <gtest/gtest.h>

#include "conversation/narration.h"
#include "course/content_paths.h"
#include "course/sentence_checks.h"

namespace course::testing {
namespace {

// Gives the frame on which the sentence's narration stops, counted on the track that holds it. The
// slot is used without a check, so the sentence must be one that the narration table lists.
int stopPointOf(int sentence) {
    return conversation::NarrationTable::fromPackage(coursePackage()).slotOf(sentence)->stopFrame;
}

// Sets up sentences in known states for the transport tests. A test may call the helpers several
// times on the same run: they enter the sentence anew, whatever the step before left behind.
struct Transport : ::testing::Test {
    CourseRun run;
    void SetUp() override { run.toMainScreen(); }

    // Enters the sentence afresh the way a learner reaches it, through its lesson's first
    // sentence (which sets the title), and lets its narration run a little.
    void narrate(int sentence, int ticks = 10) {
        // The conversation is first moved off the lesson's first sentence, so that stopping on it
        // is a real entry even if it was already shown. Normally that is the sentence before it;
        // lesson one has none, so sentence 2 serves. For narrate(1) the stops are 2, then 1, and
        // the third is skipped because 1 is already entered.
        const int first = rowOf(sentence).lessonFirst;
        run.at(conversation::names::kConversation).stopAt(first == 1 ? 2 : first - 1);
        run.at(conversation::names::kConversation).stopAt(first);
        if (sentence != first) run.at(conversation::names::kConversation).stopAt(sentence);
        run.ticks(ticks);
    }
    // The sentence's narration has ended on its stop point and the pause after it runs.
    void pauseAfter(int sentence) {
        // No ticks here, because the loop below runs the narration to its end anyway.
        narrate(sentence, 0);
        const std::string track = rowOf(sentence).track;
        while (run.playing(track)) run.ticks(1);
        // A failed ASSERT in a helper returns from the helper alone; the calling test goes on with
        // its next line.
        ASSERT_EQ(run.frame(track), stopPointOf(sentence));
        ASSERT_TRUE(run.playing(conversation::names::kDelayTimer));
    }
    // The timer clip plays just as long as the pause after a sentence lasts, so its playing state
    // stands for a pending advance.
    bool delayPending() { return run.playing(conversation::names::kDelayTimer); }
};

TEST_F(Transport, PauseHaltsBothTracksWhereTheyStandAndTheConversationWaits) {
    narrate(5);
    const int at = run.frame(conversation::names::kFirstHalfTrack);
    run.click(root::kPause);
    EXPECT_EQ(run.frame(conversation::names::kFirstHalfTrack), at);
    EXPECT_FALSE(run.playing(conversation::names::kFirstHalfTrack));
    EXPECT_FALSE(run.playing(conversation::names::kSecondHalfTrack));
    // Long enough for a track or a delay that was still running to show itself by moving the track
    // or the conversation.
    run.ticks(2000);
    EXPECT_EQ(run.frame(conversation::names::kConversation), 5);
    EXPECT_EQ(run.frame(conversation::names::kFirstHalfTrack), at);
}

TEST_F(Transport, EveryTransportButtonEndsAPendingPause) {
    for (std::string_view button : {root::kPlay, root::kStop, root::kPause, root::kNext, root::kPrevious}) {
        SCOPED_TRACE(button);
        // Set up again for each button, since the previous button has already ended the pause.
        pauseAfter(20);
        run.click(button);
        EXPECT_FALSE(delayPending());
        // The timer must be back on frame 1 as well as halted; a timer halted midway would pass
        // the check above.
        EXPECT_EQ(run.frame(conversation::names::kDelayTimer), 1);
    }
}

TEST_F(Transport, AfterAPauseTheConversationMovesOnlyAsFarAsTheButton) {
    struct Case {
        std::string_view button;
        int sentence;  // where the conversation stands afterwards, for good
    };
    // Play is left out because it narrates the sentence again, after which the conversation would
    // move on by itself.
    for (const Case k :
         {Case{root::kPause, 20}, Case{root::kStop, 20}, Case{root::kNext, 21}, Case{root::kPrevious, 19}}) {
        SCOPED_TRACE(k.button);
        pauseAfter(20);
        run.click(k.button);
        // Next and previous start the narration of the sentence they enter. Without this pause it
        // would run to its end and advance within the 1500 ticks, hiding whether the old delay had
        // added a step of its own.
        if (std::string(k.button) == root::kNext || std::string(k.button) == root::kPrevious) run.click(root::kPause);
        run.ticks(1500);
        EXPECT_EQ(run.frame(conversation::names::kConversation), k.sentence);
    }
}

TEST_F(Transport, StopRewindsBothTracksAndLeavesTheText) {
    narrate(30);
    run.click(root::kStop);
    for (std::string_view track : {conversation::names::kFirstHalfTrack, conversation::names::kSecondHalfTrack}) {
        EXPECT_EQ(run.frame(track), 1) << track;
        EXPECT_FALSE(run.playing(track)) << track;
    }
    // Stop acts on the tracks and not on the conversation, so sentence 30 stays shown although
    // both tracks are back on frame 1.
    EXPECT_EQ(run.frame(conversation::names::kConversation), 30);
}

// Each case brings the sentence into one state, then taps play. A track halted or running inside
// the sentence keeps its frame; a track rewound to frame 1 or standing on the sentence's stop
// point goes to the cue. Both halves are covered, since the sentence shown decides which track
// plays.
TEST_F(Transport, PlayNarratesTheSentenceShownOnItsOwnTrack) {
    struct Case {
        const char* name;
        int sentence;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // they reach the run through the fixture passed to them.
        void (*before)(Transport&);
        bool fromWhereItStands;  // else from the sentence's cue
    };
    const Case cases[] = {
        {"paused in mid-sentence, first half", 12, [](Transport& t) { t.run.click(root::kPause); }, true},
        {"paused in mid-sentence, second half", 200, [](Transport& t) { t.run.click(root::kPause); }, true},
        {"after stop", 12, [](Transport& t) { t.run.click(root::kStop); }, false},
        {"after stop, second half", 240, [](Transport& t) { t.run.click(root::kStop); }, false},
        {"on a finished sentence", 12, [](Transport& t) { t.pauseAfter(12); }, false},
        {"on a finished sentence, second half", 260, [](Transport& t) { t.pauseAfter(260); }, false},
        {"narrating", 12, [](Transport&) {}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        narrate(k.sentence);
        k.before(*this);
        const ExpectedSentence row = rowOf(k.sentence);
        const std::string other(row.track == conversation::names::kFirstHalfTrack
                                    ? conversation::names::kSecondHalfTrack
                                    : conversation::names::kFirstHalfTrack);
        // The other track and the standing frame are noted after the preparation and just before
        // the tap, so the checks measure the tap alone. No tick follows it, so a track that plays
        // on still shows the same frame.
        const int otherFrame = run.frame(other);
        const bool otherPlaying = run.playing(other);
        const int standing = run.frame(row.track);
        run.click(root::kPlay);
        EXPECT_TRUE(run.playing(row.track));
        EXPECT_EQ(run.frame(row.track), k.fromWhereItStands ? standing : cueFrame(run, k.sentence));
        EXPECT_EQ(run.frame(other), otherFrame) << "the other track is left alone";
        EXPECT_EQ(run.playing(other), otherPlaying);
        EXPECT_EQ(run.frame(conversation::names::kConversation), k.sentence);
        EXPECT_FALSE(delayPending());
        // Rewinds both tracks and ends any delay, so that the next case does not start with a
        // track left running by this one.
        run.click(root::kStop);
    }
}

TEST_F(Transport, NextAndPreviousRestartNarrationAfterAPauseOrAStop) {
    for (std::string_view before : {root::kPause, root::kStop}) {
        SCOPED_TRACE(before);
        narrate(60);
        run.click(before);
        run.click(root::kNext);
        // The second step, back to 60, is taken while 61 is being narrated, so the test covers a
        // step from a halted track and one from a playing track.
        expectSentenceJustEntered(run, 61);
        run.click(root::kPrevious);
        expectSentenceJustEntered(run, 60);
    }
}

TEST_F(Transport, AStepAcrossTheHalvesLeavesTheOldTrackToFinishItsSentence) {
    // Sentence 190 is narrated on the first track and 191 on the second, so this step starts one
    // track without halting the other.
    narrate(190, 10);
    ASSERT_TRUE(run.playing(conversation::names::kFirstHalfTrack));
    run.click(root::kNext);
    expectSentenceJustEntered(run, 191);
    EXPECT_TRUE(run.playing(conversation::names::kFirstHalfTrack)) << "the old track plays on";
    while (run.playing(conversation::names::kFirstHalfTrack)) run.ticks(1);
    // The old track still ends on the stop point of 190, although the conversation already shows
    // 191.
    EXPECT_EQ(run.frame(conversation::names::kFirstHalfTrack), stopPointOf(190));
    EXPECT_TRUE(delayPending()) << "its stop point reads the selector as usual";
    while (delayPending()) run.ticks(1);
    // One more tick lets the advance take effect. The delay began with the end of 190 but steps on
    // from the sentence shown, so the conversation goes from 191 to 192.
    run.ticks(1);
    EXPECT_EQ(run.frame(conversation::names::kConversation), 192) << "the end of that delay moves the conversation on";
}

// Sentences 1 and 302 are the two ends. There is nowhere to step to, yet the tap must still cancel
// the pending delay, or the conversation would move on by itself later.
TEST_F(Transport, StepsPastEitherEndHoldAndEndThePause) {
    pauseAfter(302);
    run.click(root::kNext);
    EXPECT_EQ(run.frame(conversation::names::kConversation), 302);
    EXPECT_FALSE(delayPending());
    pauseAfter(1);
    run.click(root::kPrevious);
    EXPECT_EQ(run.frame(conversation::names::kConversation), 1);
    EXPECT_FALSE(delayPending());
}

TEST_F(Transport, TwoQuickStepsEnterTwoSentencesAndNarrateTheSecond) {
    narrate(70);
    // No tick runs between the two taps, so 71 is entered and left within the same frame.
    run.click(root::kNext);
    run.click(root::kNext);
    expectSentenceJustEntered(run, 72);
    while (run.playing(conversation::names::kFirstHalfTrack)) run.ticks(1);
    // Stopping at the end of 72 shows that the second entry's cue replaced the first; a track
    // still playing from the cue of 71 would have halted at the end of 71.
    EXPECT_EQ(run.frame(conversation::names::kFirstHalfTrack), stopPointOf(72));
}

}  // namespace
}  // namespace course::testing
