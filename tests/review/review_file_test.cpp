// The review file: what is written reads back the same, and a file damaged in any one way is
// refused whole (the course then sets it aside), as is one larger than any the course writes.
#include <gtest/gtest.h>

#include <string>

#include <map>

#include "review/latest_takes.h"
#include "review/review_file.h"

namespace review {
namespace {

constexpr std::int64_t kStart = 1'800'000'000;

ReviewBook someItems() {
    ReviewBook book;
    book.answer(Kind::Sentence, 302, Quality::Wrong, kStart);
    book.answer(Kind::Sentence, 302, Quality::Difficult, kStart + 86400, By::Take);
    book.answer(Kind::Sentence, 1, Quality::Hesitant, kStart, By::Take);
    book.answer(Kind::Sentence, 1, Quality::Wrong, kStart + 60);
    book.answer(Kind::Question, 21, Quality::Blackout, kStart);
    return book;
}

TEST(ReviewFile, WhatIsWrittenReadsBackTheSame) {
    const ReviewBook book = someItems();
    const auto read = readReview(formatReview(book));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, book);
    EXPECT_EQ(readReview(formatReview(ReviewBook{})), ReviewBook{});
}

// A take's answer is told from a tap's through the file, and the latest take of each sentence
// is what the learner's record is told, whatever taps came after it.
TEST(ReviewFile, TakesAreToldFromTapsAndTheLatestTakeOfEachSentenceIsTold) {
    const auto read = readReview(formatReview(someItems()));
    ASSERT_TRUE(read);
    const Item* first = read->find(Kind::Sentence, 1);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->history.size(), 2u);
    EXPECT_EQ(first->history[0].by, By::Take);
    EXPECT_EQ(first->history[1].by, By::Tap);
    ASSERT_TRUE(first->latestTake());
    EXPECT_EQ(first->latestTake()->at, kStart) << "the tap after it is not a take";

    ReviewBook book = *read;
    book.answer(Kind::Sentence, 7, Quality::Hesitant, kStart);  // "I knew it" only: never said
    book.answer(Kind::Question, 3, Quality::Hesitant, kStart);
    behaviour::LearnerRecord record;
    record.latestTakes[99] = speech::Verdict::WellSaid;  // from before: told afresh
    tellLatestTakes(book, record);
    const std::map<int, speech::Verdict> expected = {{1, speech::Verdict::WellSaid},
                                                     {302, speech::Verdict::Nearly}};
    EXPECT_EQ(record.latestTakes, expected);
    book.answer(Kind::Sentence, 302, Quality::Wrong, kStart + 2 * 86400, By::Take);
    tellLatestTakes(book, record);
    EXPECT_EQ(record.latestTakes.at(302), speech::Verdict::TryAgain);

    // A take pushed out of the kept history by later taps is no longer known.
    for (std::size_t i = 0; i < kKeptAnswers; ++i) book.answer(Kind::Sentence, 1, Quality::Hesitant, kStart + 100);
    tellLatestTakes(book, record);
    EXPECT_EQ(record.latestTakes.count(1), 0u);
}

TEST(ReviewFile, EveryBookTheCourseCanMakeFitsTheLimit) {
    ReviewBook book;
    for (int answer = 0; answer < 10; ++answer) {
        for (int s = 1; s <= kMostSentence; ++s)
            book.answer(Kind::Sentence, s, Quality::Difficult, kStart + answer, By::Take);
        for (int q = 1; q <= kMostQuestion; ++q) book.answer(Kind::Question, q, Quality::Wrong, kStart + answer);
    }
    const std::string text = formatReview(book);
    EXPECT_LE(text.size(), kReviewFileLimit);
    EXPECT_TRUE(readReview(text));
}

TEST(ReviewFile, AFileDamagedInAnyOneWayIsRefusedWhole) {
    const std::string good = formatReview(someItems());
    ASSERT_TRUE(readReview(good));
    const std::string item = "item s 5 1 1 2360 1800000000 1 1800000000:3\n";
    std::string nineAnswers;
    for (int i = 0; i < 9; ++i) nineAnswers += " 1800000000:1";
    const auto with = [&](const std::string& line) { return "course-review 1\n" + line + "end\n"; };
    ASSERT_TRUE(readReview(with(item)));
    ASSERT_TRUE(readReview(with("item s 5 1 1 2360 1800000000 1" + nineAnswers.substr(13) + "\n"))) << "eight answers";
    const std::vector<std::string> damaged = {
        "",
        good.substr(0, good.size() - 1),           // the last line cut
        good.substr(0, good.size() / 2),           // cut midway
        "course-review 2\nend\n",                  // a later version
        good + "item s 7 0 1 2500 1800000000 1\n", // after the end line
        with(item + item),                         // the same item twice
        with("item s 303 1 1 2360 1800000000 1\n"),  // no such sentence
        with("item q 22 1 1 2360 1800000000 1\n"),   // no such question
        with("item x 5 1 1 2360 1800000000 1\n"),
        with("item s 5 1 0 2360 1800000000 1\n"),    // no interval
        with("item s 5 1 1 1200 1800000000 1\n"),    // easiness below SM-2's least
        with("item s 5 1 1 2360 12 1\n"),            // a time no clock gave
        with("item s 5 1 1 2360 1800000000 2\n"),
        with("item s 5 1 1 2360 1800000000 1 1800000000:2\n"),  // a quality the course never gives
        with("item s 5 1 1 2360 1800000000 1 1800000000\n"),
        with("item s 5 1 1 2360 1800000000 1 1800000000:t\n"),    // a take's mark without a quality
        with("item s 5 1 1 2360 1800000000 1 1800000000:3tt\n"),
        with("item s 5 1 1 2360 1800000000 1 1800000000:3x\n"),
        with("item q 5 1 1 2360 1800000000 1 1800000000:4t\n"),   // a question is never said
        with("item s 5 1 1 2360 1800000000 1" + nineAnswers + "\n"),  // more answers than an item keeps
        with("item s 5 1 1 2360\n"),
        with("item s 5x 1 1 2360 1800000000 1\n"),
        std::string(kReviewFileLimit + 1, '\n'),
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 120));
        EXPECT_FALSE(readReview(text));
    }
}

}  // namespace
}  // namespace review
