// The review items: every sentence tried in Say it and every quiz question answered, each with
// its answers so far (newest last) and its SM-2 schedule. An item comes back for review only
// once the learner has found it hard; one always answered well stays on record and out of the way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "course_facts.h"
#include "review/schedule.h"

namespace review {

enum class Kind : char { Sentence = 's', Question = 'q' };

// The most answers an item keeps: the oldest go first, so that the file stays bounded.
inline constexpr std::size_t kKeptAnswers = 8;
// Sentences are numbered through the course, questions by their quiz frame.
inline constexpr int kMostSentence = course_facts::kSentences;
inline constexpr int kMostQuestion = course_facts::kQuizFrames;

// How an answer was given: a take said with Say it, judged, or a tap ("I knew it", "Again", the
// quiz's own check). A take's answer is what the lesson's end counts as the sentence's Say it.
enum class By : char { Tap, Take };

struct Answer {
    std::int64_t at = 0;  // wall clock seconds
    Quality quality = Quality::Wrong;
    By by = By::Tap;
    bool operator==(const Answer&) const = default;
};

struct Item {
    Kind kind = Kind::Sentence;
    int number = 1;
    Schedule schedule;
    std::int64_t answered = 0;  // when the last answer was given
    bool hard = false;          // found hard at least once
    std::vector<Answer> history;

    // The latest answer that was a take, if the kept history still holds one.
    const Answer* latestTake() const;
    // When it comes back: its interval after the last answer.
    std::int64_t due() const { return answered + std::int64_t{schedule.intervalDays} * kSecondsPerDay; }
    bool operator==(const Item&) const = default;
};

class ReviewBook {
public:
    ReviewBook() = default;
    // Items in any order; the caller has checked that no two share a kind and number.
    explicit ReviewBook(std::vector<Item> items);

    // An answer at `now` makes the item if it is new, keeps the answer and moves its schedule.
    void answer(Kind kind, int number, Quality quality, std::int64_t now, By by = By::Tap);
    // The items due at `now`, the longest due first (then by kind and number).
    std::vector<Item> dueAt(std::int64_t now) const;
    const Item* find(Kind kind, int number) const;
    const std::vector<Item>& items() const { return items_; }

    bool operator==(const ReviewBook&) const = default;

private:
    std::vector<Item> items_;  // by kind, then number
};

}  // namespace review
