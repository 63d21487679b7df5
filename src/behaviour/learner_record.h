// What the learner has done that outlasts a run, kept by the subsystem it belongs to and kept
// across runs with the learner's place: each quiz question's mark and the answer typed into
// it. Whoever changes it raises the notice `recordChanged`; the place is read into it as the
// course starts, before the quiz's fields come. Besides, the review items (kept in a file of
// their own) tell each sentence's latest Say it verdict here, for others to read.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "course_facts.h"
#include "speech/judge.h"

namespace behaviour {

// A question's mark: never judged, judged right or wrong the last time it was checked, or its
// answer shown, which counts as not known whatever is checked after it.
enum class QuizMark : std::uint8_t { Unjudged = 0, Right = 1, Wrong = 2, Revealed = 3 };

struct LearnerRecord {
    // By the question's frame - 1; the half-way page's stays unjudged.
    std::array<QuizMark, course_facts::kQuizFrames> quiz{};
    // The text typed into each question's answer field, by the question's frame - 1.
    std::array<std::string, course_facts::kQuizFrames> answers;
    // The verdict of each sentence's latest take (by its number through the course), as the
    // review items keep it: read as the course starts and told after each take judged. It is
    // not part of the place, and changing it raises no notice.
    std::map<int, speech::Verdict> latestTakes;

    bool operator==(const LearnerRecord&) const = default;
};

}  // namespace behaviour
