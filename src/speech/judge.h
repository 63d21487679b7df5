// Judging a take: which of the sentence's words were heard, in the sentence's order, and a
// plain verdict on the share of them heard.
#pragma once

#include <string>
#include <vector>

namespace speech {

enum class Verdict { WellSaid, Nearly, TryAgain };

// The shares of the sentence's words heard at which the verdict turns, set from takes of forty
// of the course's sentences read by voices other than their speakers' (bench/say_it_bench.cpp):
// a sentence read as itself scored 0.75 or more in 36 takes of 40 and never under 0.5; read as
// another sentence, at most 0.33.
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
