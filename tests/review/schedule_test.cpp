// The SM-2 rules as the review keeps them: the intervals 1, 6, then the last times the
// easiness; a wrong answer starting the repetitions again with the easiness kept; the easiness
// moved by each right answer's quality and never below 1.3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "review/items.h"
#include "review/schedule.h"

namespace review {
namespace {

using Q = Quality;

struct ScheduleCase {
    std::vector<Quality> answers;
    Schedule after;  // repetitions, interval in days, easiness x 1000
};

TEST(Schedule, EachRunOfAnswersEndsOnTheIntervalAndEasinessSm2Gives) {
    const std::vector<ScheduleCase> cases = {
        {{Q::Hesitant}, {1, 1, 2500}},                                  // q 4 leaves 2.5 as it is
        {{Q::Hesitant, Q::Hesitant}, {2, 6, 2500}},
        {{Q::Hesitant, Q::Hesitant, Q::Hesitant}, {3, 15, 2500}},       // 6 x 2.5
        {{Q::Hesitant, Q::Hesitant, Q::Hesitant, Q::Hesitant}, {4, 38, 2500}},  // 15 x 2.5 = 37.5
        {{Q::Difficult}, {1, 1, 2360}},                                 // q 3: -0.14
        {{Q::Difficult, Q::Difficult, Q::Difficult}, {3, 13, 2080}},    // 6 x 2.22 = 13.32
        {{Q::Wrong}, {0, 1, 2500}},                                     // wrong: easiness kept
        {{Q::Blackout}, {0, 1, 2500}},
        {{Q::Hesitant, Q::Hesitant, Q::Wrong}, {0, 1, 2500}},           // back to the first interval
        {{Q::Difficult, Q::Wrong, Q::Hesitant, Q::Hesitant}, {2, 6, 2360}},
        // Nine answers of quality 3 would take the easiness to 1.24: it stops at 1.3. The
        // intervals: 1, 6, 13, 27, 52, 94, 156, 237, then 237 x 1.38 = 327.06.
        {std::vector<Quality>(9, Q::Difficult), {9, 327, kLeastEase}},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.answers.size()) + " answers, the last " +
                     std::to_string(static_cast<int>(c.answers.back())));
        Schedule s;
        for (const Quality q : c.answers) s = afterAnswer(s, q);
        EXPECT_EQ(s.repetitions, c.after.repetitions);
        EXPECT_EQ(s.ease, c.after.ease);
        EXPECT_EQ(s.intervalDays, c.after.intervalDays);
    }
}

TEST(Schedule, IntervalsStopGrowingAtTheLongest) {
    Schedule s;
    for (int i = 0; i < 40; ++i) s = afterAnswer(s, Q::Hesitant);
    EXPECT_EQ(s.intervalDays, kLongestInterval);
}

constexpr std::int64_t kDay = kSecondsPerDay;
constexpr std::int64_t kStart = 1'800'000'000;

TEST(ReviewBook, OnlyItemsFoundHardComeBackAndTheyComeBackWhenTheirIntervalHasPassed) {
    ReviewBook book;
    book.answer(Kind::Sentence, 12, Q::Hesitant, kStart);  // said well: kept, never due
    book.answer(Kind::Sentence, 5, Q::Wrong, kStart);
    book.answer(Kind::Question, 3, Q::Blackout, kStart + 10);
    ASSERT_EQ(book.items().size(), 3u);
    EXPECT_TRUE(book.dueAt(kStart + kDay - 1).empty());
    const auto due = book.dueAt(kStart + 400 * kDay);
    ASSERT_EQ(due.size(), 2u) << "the sentence said well never comes back";
    EXPECT_EQ(due[0].number, 5) << "the longest due first";
    EXPECT_EQ(due[1].kind, Kind::Question);
    EXPECT_EQ(book.dueAt(kStart + kDay).size(), 1u);

    // Said well since, it stays hard and comes back after its next interval.
    book.answer(Kind::Sentence, 5, Q::Hesitant, kStart + kDay);
    EXPECT_TRUE(book.find(Kind::Sentence, 5)->hard);
    EXPECT_EQ(book.find(Kind::Sentence, 5)->due(), kStart + 2 * kDay);
}

TEST(ReviewBook, AnItemKeepsItsLatestAnswersOnly) {
    ReviewBook book;
    for (int i = 0; i < 20; ++i) book.answer(Kind::Question, 1, i % 2 ? Q::Hesitant : Q::Wrong, kStart + i);
    const Item& item = *book.find(Kind::Question, 1);
    ASSERT_EQ(item.history.size(), kKeptAnswers);
    EXPECT_EQ(item.history.front().at, kStart + 20 - static_cast<std::int64_t>(kKeptAnswers));
    EXPECT_EQ(item.history.back().at, kStart + 19);
}

}  // namespace
}  // namespace review
