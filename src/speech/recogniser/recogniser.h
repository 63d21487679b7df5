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
    Alignment align(std::span<const short> samples, const std::vector<std::string>& words);

private:
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
};

}  // namespace speech
