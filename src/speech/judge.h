// Judging a take: which of the sentence's words were heard, in the sentence's order, and a
// plain verdict on the share of them heard. A word is heard when, with the take aligned to
// the sentence, its sounds fit their frames nearly as well as the best free phones do.
#pragma once

#include <string>
#include <vector>

namespace speech {

enum class Verdict { WellSaid, Nearly, TryAgain };

// The shares of the sentence's words heard at which the verdict turns: three quarters for
// "Well said!", half for "Nearly!" (with the alignment's thresholds below, checked on takes of
// forty sentences in bench/say_it_alignment_bench.cpp).
inline constexpr double kWellSaidShare = 0.75;
inline constexpr double kNearlyShare = 0.5;

// Judged by alignment (judgeByGoodness), a word is heard when its goodness (speech/alignment.h,
// in the recogniser's units a frame) is at least kHeardGoodness; and besides the shares above,
// the verdict asks for the mean goodness of the sentence's words to be at least
// kWellSaidGoodness for "Well said!" and kNearlyGoodness for "Nearly!", since another sentence
// forced onto the take can fit some of its words well enough but not all of them. Set from
// takes of voices the narration never uses (bench/say_it_alignment_bench.cpp, bench/README.md).
inline constexpr double kHeardGoodness = -35;
inline constexpr double kWellSaidGoodness = -18;
inline constexpr double kNearlyGoodness = -22;
// And a take whose aligned words cover less than this share of its speech (speechCovered) is
// "Try again:": another, shorter sentence forced onto it leaves the rest to fillers.
inline constexpr double kCoveredSpeech = 0.6;

struct GoodnessThresholds {
    double heard = kHeardGoodness;
    double wellSaid = kWellSaidGoodness;
    double nearly = kNearlyGoodness;
    double covered = kCoveredSpeech;
};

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

// `sentence` as above; `goodness`: one for each of its scored words, in order, and `covered` the
// share of the take's speech within them (speech/alignment.h). A word is heard when its goodness
// is at least kHeardGoodness; the verdict is the lower of the one its share of words heard gives
// and the one the words' mean goodness gives, and "Try again:" under kCoveredSpeech.
// (Other thresholds are for the bench that sets them.)
Judgement judgeByGoodness(const std::vector<std::string>& sentence, const std::vector<double>& goodness,
                          double covered, const GoodnessThresholds& thresholds = {});

}  // namespace speech
