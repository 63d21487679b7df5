// Every sentence entered by any route shows its speaker and title and starts its narration;
// left alone, the course runs through all 302 sentences and starts again at the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "conversation/narration.h"
#include "course/content_paths.h"
#include "course/sentence_checks.h"

namespace course::testing {
namespace {

// Ticks until the conversation clip leaves `sentence`; false if it has not moved after `limit` ticks.
bool tickUntilTheConversationMoves(CourseRun& run, int sentence, int limit) {
    for (int i = 0; i < limit; ++i) {
        run.ticks(1);
        if (run.frame(conversation::names::kConversation) != sentence) return true;
    }
    return false;
}

TEST(Sentences, TheFirstSentenceIsNarratedWithoutATap) {
    CourseRun run;
    run.toMainScreen();
    expectSentenceJustEntered(run, 1);
}

TEST(Sentences, AutoAdvanceRunsThroughAllSentencesAndBackToTheFirst) {
    CourseRun run;
    run.toMainScreen();
    ASSERT_EQ(run.label(root::kDelaySelector), conversation::names::kDelaySettings[0])
        << "the selector starts on a setting that advances";
    for (int sentence = 1; sentence <= 302; ++sentence) {
        ASSERT_TRUE(tickUntilTheConversationMoves(run, sentence, 600)) << "stuck on sentence " << sentence;
        const int next = sentence == 302 ? 1 : sentence + 1;
        expectSentenceJustEntered(run, next);
        if (::testing::Test::HasFailure()) return;
    }
    const auto lastStop = conversation::NarrationTable::fromPackage(coursePackage())
                              .stopPoints(conversation::names::kSecondHalfTrack)
                              .back();
    EXPECT_EQ(run.frame(conversation::names::kSecondHalfTrack), lastStop)
        << "the second half's track stays finished on its last stop point";
    EXPECT_FALSE(run.playing(conversation::names::kSecondHalfTrack));
}

TEST(Sentences, NextAndPreviousEnterEverySentenceInTurn) {
    CourseRun run;
    run.toMainScreen();
    for (int sentence = 2; sentence <= 302; ++sentence) {
        run.click(root::kNext);
        expectSentenceJustEntered(run, sentence);
    }
    for (int sentence = 301; sentence >= 1; --sentence) {
        run.click(root::kPrevious);
        expectSentenceJustEntered(run, sentence);
    }
}

TEST(Sentences, AGoToAnySentenceGivesTheSameScreenAsStepping) {
    CourseRun run;
    run.toMainScreen();
    std::vector<int> order(302);
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (const int sentence : order) {
        if (sentence == run.frame(conversation::names::kConversation)) continue;
        // Sentences inside a lesson leave the title alone, and every route of the course enters
        // a lesson through a titled sentence; a bare go-to does not, so the test sets the title
        // the way that route would have left it.
        const ExpectedSentence row = rowOf(sentence);
        run.at(conversation::names::kTitle).stopAt("l" + std::to_string(row.lesson));
        run.at(conversation::names::kConversation).stopAt(sentence);
        expectSentenceJustEntered(run, sentence);
    }
}

TEST(Sentences, AGoToTheSentenceShownRunsNothingAgain) {
    CourseRun run;
    run.toMainScreen();
    run.ticks(10);
    const int narration = run.frame(conversation::names::kFirstHalfTrack);
    run.at(conversation::names::kConversation).stopAt(1);
    EXPECT_EQ(run.frame(conversation::names::kFirstHalfTrack), narration) << "the narration is not started again";
}

TEST(Sentences, StepsAcrossLessonEdgesShowTheRightTitle) {
    struct Case {
        int from;
        std::string_view button;
        int lesson;
    };
    for (const Case k : {Case{44, root::kPrevious, 1}, Case{43, root::kNext, 2}, Case{191, root::kPrevious, 5},
                         Case{190, root::kNext, 6}, Case{285, root::kNext, 10}}) {
        SCOPED_TRACE(std::to_string(k.from) + " " + std::string(k.button));
        CourseRun run;
        run.toMainScreen();
        run.at(conversation::names::kConversation).stopAt(k.from);
        run.click(k.button);
        EXPECT_EQ(run.frame(conversation::names::kTitle), k.lesson);
        EXPECT_EQ(run.label(conversation::names::kHeading), "l" + std::to_string(k.lesson));
    }
}

TEST(Sentences, LessonTensTitleStaysFromItsFirstSentenceToItsLast) {
    CourseRun run;
    run.toMainScreen();
    run.at(conversation::names::kConversation).stopAt(286);
    for (int sentence = 287; sentence <= 302; ++sentence) run.click(root::kNext);
    EXPECT_EQ(run.frame(conversation::names::kConversation), 302);
    EXPECT_EQ(run.frame(conversation::names::kTitle), 10);
    run.at(conversation::names::kTitle).stopAt(3);
    run.click(root::kPrevious);
    run.click(root::kNext);
    EXPECT_EQ(run.frame(conversation::names::kTitle), 3) << "sentence 302 sets no title";
}

}  // namespace
}  // namespace course::testing
