// The review file: what is written reads back the same, and a file damaged in any one way is
// refused whole (the course then sets it aside), as is one larger than any the course writes.
#include <gtest/gtest.h>

#include <string>

#include "review/review_file.h"

namespace review {
namespace {

constexpr std::int64_t kStart = 1'800'000'000;

ReviewBook someItems() {
    ReviewBook book;
    book.answer(Kind::Sentence, 302, Quality::Wrong, kStart);
    book.answer(Kind::Sentence, 302, Quality::Difficult, kStart + 86400);
    book.answer(Kind::Sentence, 1, Quality::Hesitant, kStart);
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

TEST(ReviewFile, EveryBookTheCourseCanMakeFitsTheLimit) {
    ReviewBook book;
    for (int answer = 0; answer < 10; ++answer) {
        for (int s = 1; s <= kMostSentence; ++s) book.answer(Kind::Sentence, s, Quality::Difficult, kStart + answer);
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
