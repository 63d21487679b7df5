// One take of Say it: the sentence it is of, its samples, and the judging of it. The samples
// are shared read-only between the logic thread, which plays them, and the worker, which
// judges them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "speech/judge.h"
#include "stage/clip_ref.h"

namespace practice {

struct SayItTake {
    int sentence = 0;
    std::string track;
    std::vector<stage::TextSpan> spans;  // the sentence's words in its text
    std::vector<std::string> words;      // and as written
    std::shared_ptr<const std::vector<float>> samples;
};

// The words of the sentence shown, marked heard or missed (a word not scored is left unmarked).
std::vector<stage::WordMark> wordMarks(const SayItTake& take, const speech::Judgement& judgement);
// The message line's verdict: "Well said! 5 of 5 words heard."
std::string verdictLine(const speech::Judgement& judgement);

}  // namespace practice
