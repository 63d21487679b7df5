#include "practice/say_it_take.h"

#include "practice/names.h"

namespace practice {

std::vector<stage::WordMark> wordMarks(const SayItTake& take, const speech::Judgement& judgement) {
    std::vector<stage::WordMark> marks;
    for (std::size_t i = 0; i < take.spans.size() && i < judgement.heard.size(); ++i) {
        if (!judgement.scored[i]) continue;
        marks.push_back({take.spans[i], judgement.heard[i] ? stage::WordMarkKind::Heard : stage::WordMarkKind::Missed});
    }
    return marks;
}

std::string verdictLine(const speech::Judgement& judgement) {
    std::string_view verdict = names::say::kTryAgain;
    if (judgement.verdict == speech::Verdict::WellSaid) verdict = names::say::kWellSaid;
    if (judgement.verdict == speech::Verdict::Nearly) verdict = names::say::kNearly;
    return std::string(verdict) + " " + std::to_string(judgement.heardCount) + " of " +
           std::to_string(judgement.scoredCount) + " words heard.";
}

}  // namespace practice
