// Installs every part of the quiz.
#include "quiz/install.h"

#include <memory>

#include "quiz/marks.h"

namespace quiz {

void installQuiz(stage::ScriptBook& scripts, const behaviour::Services& services) {
    const auto marks = std::make_shared<Marks>(services.record, services.notices);
    installPanel(scripts, services, marks);
    installQuestions(scripts, Answers::fromPackage(services.package), marks);
}

}  // namespace quiz
