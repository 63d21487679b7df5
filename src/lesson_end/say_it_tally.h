// How the learner did in Say it, sentence by sentence: each sentence's latest verdict, as the
// learner's record keeps it across runs. A lesson's figures count the sentences tried, not the
// takes, so trying one sentence ten times does not outweigh the rest; a sentence counts as
// "Well said!" when its latest take was, and is to be practised again when it was not.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "speech/judge.h"

namespace lesson_end {

struct LessonFigures {
    int tried = 0;
    int wellSaid = 0;
    std::vector<int> practiseAgain;  // rising

    // The "Well said!" share in whole percent, rounded to nearest; 0 with nothing tried.
    int wellSaidPercent() const { return tried == 0 ? 0 : (200 * wellSaid + tried) / (2 * tried); }
};

class SayItTally {
public:
    SayItTally() = default;
    explicit SayItTally(std::map<int, speech::Verdict> latest) : latest_(std::move(latest)) {}

    void judged(int sentence, speech::Verdict verdict) { latest_[sentence] = verdict; }
    // The figures of the sentences in `lesson` (rising).
    LessonFigures figures(const std::vector<int>& lesson) const;

private:
    std::map<int, speech::Verdict> latest_;
};

}  // namespace lesson_end
