// When a review item comes back: the SuperMemo SM-2 rules (P. A. Wozniak, "Optimization of
// learning", 1990; published as "Algorithm SM-2", super-memo.com/english/ol/sm2.htm), chosen
// over a fitted model because its few rules are exact, need no parameters learnt from many
// learners' data, and work in whole days, which is what a learner of a course like this one
// comes back at. Each answer gets a quality from 0 to 5:
//
//   - quality 3 or more (a right answer): the first repetition comes back after 1 day, the
//     second after 6, each later one after the last interval times the item's easiness;
//   - below 3 (wrong): the repetitions start again from the first (1 day), the easiness kept;
//   - after every right answer the easiness becomes EF + (0.1 - (5 - q) * (0.08 + (5 - q) * 0.02)),
//     never below 1.3; a new item starts at 2.5.
//
// The easiness is held in thousandths so that the kept file reads back exactly what was written.
#pragma once

#include <cstdint>

namespace review {

// SM-2's qualities as the course gives them: a take "Well said!", a quiz answer right or "I knew
// it" (4, right after a hesitation: the learner still had to think); "Nearly!" (3, right with
// serious difficulty); "Try again", a wrong answer or "Again" (1, wrong but recognised when
// seen); a quiz answer shown without an attempt to know it (0, a complete blackout).
enum class Quality : int { Blackout = 0, Wrong = 1, Difficult = 3, Hesitant = 4 };

inline constexpr int kStartEase = 2500;
inline constexpr int kLeastEase = 1300;
inline constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
// Intervals stop growing at ten years: the item is known, and the arithmetic stays bounded.
inline constexpr int kLongestInterval = 3650;

struct Schedule {
    int repetitions = 0;    // right answers in a row
    int intervalDays = 0;   // 0 until the first answer
    int ease = kStartEase;  // easiness factor x 1000

    bool operator==(const Schedule&) const = default;
};

// The schedule after an answer of `quality`.
Schedule afterAnswer(Schedule schedule, Quality quality);

// Whether the answer was a hard one: below 4, SM-2's line for an item to be repeated.
inline bool hard(Quality quality) { return static_cast<int>(quality) < 4; }

}  // namespace review
