// Every sentence entered by any route shows its speaker and title and starts its narration;
// left alone, the course runs through all 302 sentences and starts again at the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "conversation/narration.h"
#include "course/sentence_checks.h"

namespace course::testing {
namespace {

// Ticks until `txtcon` leaves `sentence`; false if it has not moved after `limit` ticks.
bool tickUntilTheConversationMoves(CourseRun& run, int sentence, int limit) {
    for (int i = 0; i < limit; ++i) {
        run.ticks(1);
        if (run.frame("txtcon") != sentence) return true;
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
    ASSERT_EQ(run.label("timerr"), "t1") << "the selector starts on a setting that advances";
    for (int sentence = 1; sentence <= 302; ++sentence) {
        ASSERT_TRUE(tickUntilTheConversationMoves(run, sentence, 600)) << "stuck on sentence " << sentence;
        const int next = sentence == 302 ? 1 : sentence + 1;
        expectSentenceJustEntered(run, next);
        if (::testing::Test::HasFailure()) return;
    }
    const auto lastStop = conversation::NarrationTable::fromPackage(coursePackage()).stopPoints("mysound2").back();
    EXPECT_EQ(run.frame("mysound2"), lastStop) << "the second half's track stays finished on its last stop point";
    EXPECT_FALSE(run.playing("mysound2"));
}

TEST(Sentences, NextAndPreviousEnterEverySentenceInTurn) {
    CourseRun run;
    run.toMainScreen();
    for (int sentence = 2; sentence <= 302; ++sentence) {
        run.click("nextb");
        expectSentenceJustEntered(run, sentence);
    }
    for (int sentence = 301; sentence >= 1; --sentence) {
        run.click("prevb");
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
        if (sentence == run.frame("txtcon")) continue;
        // Sentences inside a lesson leave the title alone, and every route of the course enters
        // a lesson through a titled sentence; a bare go-to does not, so the test sets the title
        // the way that route would have left it.
        const ExpectedSentence row = rowOf(sentence);
        run.at("lessontitel").stopAt("l" + std::to_string(row.lesson));
        run.at("txtcon").stopAt(sentence);
        expectSentenceJustEntered(run, sentence);
    }
}

TEST(Sentences, AGoToTheSentenceShownRunsNothingAgain) {
    CourseRun run;
    run.toMainScreen();
    run.ticks(10);
    const int narration = run.frame("mysound");
    run.at("txtcon").stopAt(1);
    EXPECT_EQ(run.frame("mysound"), narration) << "the narration is not started again";
}

TEST(Sentences, StepsAcrossLessonEdgesShowTheRightTitle) {
    struct Case {
        int from;
        const char* button;
        int lesson;
    };
    for (const Case k : {Case{44, "prevb", 1}, Case{43, "nextb", 2}, Case{191, "prevb", 5}, Case{190, "nextb", 6},
                         Case{285, "nextb", 10}}) {
        SCOPED_TRACE(std::to_string(k.from) + " " + k.button);
        CourseRun run;
        run.toMainScreen();
        run.at("txtcon").stopAt(k.from);
        run.click(k.button);
        EXPECT_EQ(run.frame("lessontitel"), k.lesson);
        EXPECT_EQ(run.label("conver1"), "l" + std::to_string(k.lesson));
    }
}

TEST(Sentences, LessonTensTitleStaysFromItsFirstSentenceToItsLast) {
    CourseRun run;
    run.toMainScreen();
    run.at("txtcon").stopAt(286);
    for (int sentence = 287; sentence <= 302; ++sentence) run.click("nextb");
    EXPECT_EQ(run.frame("txtcon"), 302);
    EXPECT_EQ(run.frame("lessontitel"), 10);
    run.at("lessontitel").stopAt(3);
    run.click("prevb");
    run.click("nextb");
    EXPECT_EQ(run.frame("lessontitel"), 3) << "sentence 302 sets no title";
}

}  // namespace
}  // namespace course::testing
