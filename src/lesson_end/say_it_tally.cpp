/*
 * Matches a lesson's sentences with their latest verdicts, skipping those without one, so tried
 * equals wellSaid plus the size of practiseAgain, which keeps the order of the list given.
 */
#include "lesson_end/say_it_tally.h"

namespace lesson_end {

LessonFigures SayItTally::figures(const std::vector<int>& lesson) const {
    LessonFigures out;
    for (const int sentence : lesson) {
        const auto found = latest_.find(sentence);
        if (found == latest_.end()) continue;
        ++out.tried;
        if (found->second == speech::Verdict::WellSaid) {
            ++out.wellSaid;
        } else {
            out.practiseAgain.push_back(sentence);
        }
    }
    return out;
}

}  // namespace lesson_end
