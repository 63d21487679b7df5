// Judging a take: which of the sentence's words were heard, in the sentence's order, and a
// plain verdict on the share of them heard. A word is heard when, with the take aligned to
// the sentence, its sounds fit their frames nearly as well as the best free phones do.
#pragma once

#include <string>
#include <vector>

#include "speech/alignment.h"

namespace speech {

enum class Verdict { WellSaid, Nearly, TryAgain };

// The shares of the sentence's words heard at which the verdict turns: three quarters for
// "Well said!", half for "Nearly!" (with the alignment's thresholds below, checked on takes of
// forty sentences in bench/say_it_alignment_bench.cpp).
inline constexpr double kWellSaidShare = 0.75;
inline constexpr double kNearlyShare = 0.5;

// Judged by alignment (judgeByGoodness), from the measures of speech/alignment.h; each set from
// takes of voices the narration never uses (bench/say_it_alignment_bench.cpp, bench/README.md).
//
// A word is heard when its goodness (in the recogniser's units a frame) is at least
// kHeardGoodness and at least kWordInSpeech of its frames are speech: the words of a sentence
// said only in part are squeezed into the quiet after it.
inline constexpr double kHeardGoodness = -35;
inline constexpr double kWordInSpeech = 0.3;
// Nor is a word whose loudest frame lies more than kWordUnderSpeech decibels under the take's
// speech level (wordUnderSpeech): a room's echo, or the noise, after a sentence said only in part
// is quieter by far than the speech it follows, where the softest word said is not.
inline constexpr double kWordUnderSpeech = 15;
// Besides the shares above, the mean goodness of the sentence's words must be at least
// kWellSaidGoodness for "Well said!" and kNearlyGoodness for "Nearly!", since another sentence
// forced onto the take can fit some of its words well enough but not all of them.
inline constexpr double kWellSaidGoodness = -18;
inline constexpr double kNearlyGoodness = -20;
// A take whose aligned words cover less than this share of its speech (speechCovered) is
// "Try again:": another, shorter sentence forced onto it leaves the rest to fillers.
inline constexpr double kCoveredSpeech = 0.6;
// The whole path's goodness over all the take's speech (takeGoodness): under kNearlyWhole the
// take is "Try again:", under kWellSaidWhole at best "Nearly!". Another sentence forced onto the
// take fits its speech badly somewhere even when the words it keeps fit well, and half of the
// sentence leaves the words it lacks to fit the quiet after it.
inline constexpr double kWellSaidWhole = -17;
inline constexpr double kNearlyWhole = -30;
// "Nearly!" also needs at most kNearlyReplaced of the sentence's words given to the free loop of
// phones by the search that lets one stand for any word (Recogniser::replacedWords, at
// kReplacedWordCost a phone): another sentence's words fit so badly that the loop takes most of
// them, where a right take said less well keeps most of its own. "Well said!" is not held to it:
// its own thresholds already keep out another sentence, and a right take said well can lose many
// words to the loop (its phones fit as well as the words' do), so the measure would cost more
// right takes there than it keeps out.
inline constexpr double kNearlyReplaced = 0.7;

struct GoodnessThresholds {
    double heard = kHeardGoodness;
    double inSpeech = kWordInSpeech;
    double under = kWordUnderSpeech;
    double wellSaid = kWellSaidGoodness;
    double nearly = kNearlyGoodness;
    double covered = kCoveredSpeech;
    double wellSaidWhole = kWellSaidWhole;
    double nearlyWhole = kNearlyWhole;
    double replaced = kNearlyReplaced;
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

// `sentence` as above; `fit`: the measures of its scored words, in order, and of the take
// (speech/alignment.h). The verdict is the lowest of the one its share of words heard gives, the
// one the words' mean goodness gives and the one the whole take's goodness gives; "Try again:"
// under kCoveredSpeech, and a "Nearly!" over kNearlyReplaced. (Other thresholds are for the bench that sets them.)
Judgement judgeByGoodness(const std::vector<std::string>& sentence, const TakeFit& fit,
                          const GoodnessThresholds& thresholds = {});

}  // namespace speech
