// Installs every part of the quiz.
#include "quiz/install.h"

namespace quiz {

void installQuiz(stage::ScriptBook& scripts, const behaviour::Services& services) {
    installPanel(scripts, services);
    installQuestions(scripts, Answers::fromPackage(services.package));
}

}  // namespace quiz
