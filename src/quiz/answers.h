// The expected answers of the twenty questions, from the package's quiz table. An answer is
// matched exactly, so its form is part of the content's contract: one to five words of
// letters with single blanks between them, 4 to 26 characters in all.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/package.h"
#include "quiz/names.h"

namespace quiz {

// What is wrong with `answer` as an expected answer, or nullopt when it has the promised form.
std::optional<std::string> answerFormProblem(std::string_view answer);

class Answers {
public:
    // Reads the package's quiz table. A row whose cells do not read, whose question is not a
    // question frame or comes twice, or whose answer has not the promised form is left out and
    // reported to `problems` (when given); so is every question the table lacks.
    static Answers fromPackage(const content::Package& package, std::vector<content::Problem>* problems = nullptr);

    // Question `question`'s expected answer, or nullptr when the table gives none.
    const std::string* of(int question) const;

private:
    std::array<std::optional<std::string>, names::kQuestionFrames> answers_;  // indexed by frame - 1
};

}  // namespace quiz
