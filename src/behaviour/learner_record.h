// What the learner has shown they know, kept by the subsystem that judges it and kept across
// runs with the learner's place: for now each quiz question's mark. Whoever changes it raises
// the notice `recordChanged`.
#pragma once

#include <array>
#include <cstdint>

#include "course_facts.h"

namespace behaviour {

// A question's mark: never judged, judged right or wrong the last time it was checked, or its
// answer shown, which counts as not known whatever is checked after it.
enum class QuizMark : std::uint8_t { Unjudged = 0, Right = 1, Wrong = 2, Revealed = 3 };

struct LearnerRecord {
    // By the question's frame - 1; the half-way page's stays unjudged.
    std::array<QuizMark, course_facts::kQuizFrames> quiz{};

    bool operator==(const LearnerRecord&) const = default;
};

}  // namespace behaviour
