// What judges a take off the logic thread: the recogniser, read from its model the first time
// a take is judged (never at start-up), aligning the take to the sentence's words and scoring
// each by how well its sounds fit against the free phones over the same frames.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "speech/judge.h"
#include "speech/model.h"
#include "speech/pronunciation.h"
#include "speech/recogniser/recogniser.h"
#include "speech/spelling.h"

namespace speech {

class Listener {
public:
    explicit Listener(ModelFiles files = {}, std::vector<Pronunciation> words = {})
        : files_(std::move(files)), words_(std::move(words)) {}
    // Hands its recogniser on to the next listener of the process.
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Reads the model now if it is not read yet, or takes a recogniser an earlier listener of
    // the process read from the same files with the same words; throws RecogniserError when
    // it cannot be read. A word it cannot take (pronunciationProblem) is left untaught.
    Recogniser& recogniser();
    bool loaded() const { return recogniser_ != nullptr; }

    // Judges `take` (mono, `rate` samples a second) against `sentence` (its words as written).
    // Throws RecogniserError.
    Judgement judge(std::span<const float> take, double rate, const std::vector<std::string>& sentence);

private:
    ModelFiles files_;
    std::vector<Pronunciation> words_;  // taught to the recogniser once it is read
    std::unique_ptr<Recogniser> recogniser_;
};

}  // namespace speech
