// The offline recogniser (pocketsphinx): loaded once, it hears a take at the model's rate as
// words from a given list only, in any order and number, or aligns it to a sentence's words.
// It is not safe to share between threads: one thread at a time loads it and uses it.
#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "speech/alignment.h"
#include "speech/model.h"

namespace speech {

// The model could not be loaded (missing files), or a list of words could not be used.
class RecogniserError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The probability of each phone of the free loop that may replace a word of the sentence, against
// the word's 1 (Recogniser::replacedWords): set with kNearlyReplaced (speech/judge.h) from the takes
// of bench/say_it_alignment_bench.cpp (bench/README.md, "Say it by alignment").
inline constexpr double kReplacedWordCost = 3e-2;

class Recogniser {
public:
    // Reads the model; throws RecogniserError when it cannot.
    explicit Recogniser(const ModelFiles& files = {});
    ~Recogniser();
    Recogniser(const Recogniser&) = delete;
    Recogniser& operator=(const Recogniser&) = delete;

    // Whether the dictionary has a pronunciation of `word` (lower case, as the dictionary
    // spells it); a word it lacks cannot be listened for.
    bool knows(std::string_view word) const;
    // Teaches the dictionary `word` said as `phones` (the model's phones, blank-separated);
    // throws RecogniserError naming the word when there are none or a phone is not the model's.
    void addWord(const std::string& word, const std::string& phones);
    // `samples` aligned to `words` (known, in the order said, silences and fillers allowed
    // between them), and the best free phone sequence over the same samples. The take is
    // normalised as a whole (its cepstral mean over all of it) before either is searched.
    // Also counts the words replacedWords gives to the free loop, at kReplacedWordCost.
    Alignment align(std::span<const short> samples, const std::vector<std::string>& words);
    // How many of `words` a search of `samples` gives to a free loop of phones when each word (in
    // the sentence's order) may be replaced by one, at `cost` a phone (a probability, against the
    // word's 1). A right take keeps most of its words, which fit better than the loop by more than
    // its cost; a take of another sentence gives most of them to the loop.
    int replacedWords(std::span<const short> samples, const std::vector<std::string>& words, double cost);

private:
    int replacedIn(const std::vector<short>& take, const std::vector<std::string>& words, double cost);

    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
};

}  // namespace speech
