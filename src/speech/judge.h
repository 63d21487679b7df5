// Judging a take: which of the sentence's words were heard, in the sentence's order, and a
// plain verdict on the share of them heard.
#pragma once

#include <string>
#include <vector>

namespace speech {

enum class Verdict { WellSaid, Nearly, TryAgain };

// The shares of the sentence's words heard at which the verdict turns, set from takes of the
// course's sentences read by other voices (bench/say_it_bench.cpp): the sentence itself scores
// 0.75 or more in nine takes out of ten, another sentence 0.4 or less.
inline constexpr double kWellSaidShare = 0.75;
inline constexpr double kNearlyShare = 0.5;

struct Judgement {
    // One per word of the sentence: heard, and scored at all (a word the recogniser cannot
    // listen for is neither heard nor missed).
    std::vector<bool> heard;
    std::vector<bool> scored;
    int heardCount = 0;
    int scoredCount = 0;
    Verdict verdict = Verdict::TryAgain;
};

// `sentence`: its words as the dictionary spells them, an empty string for a word not scored.
// `heard`: what the recogniser heard. A sentence word counts as heard when it is matched in
// the longest run of heard words that follows the sentence's order, so the right words in a
// jumbled order, or said twice, do not all count.
Judgement judge(const std::vector<std::string>& sentence, const std::vector<std::string>& heard);

}  // namespace speech
