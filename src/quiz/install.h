// The quiz's behaviour: the panel `quizehome`, opened by the root's `quizee` and closed by its
// own exit control, and the twenty questions of `levelqiz`, judged, revealed and stepped.
#pragma once

#include <memory>

#include "behaviour/services.h"
#include "content/contract.h"
#include "quiz/answers.h"
#include "stage/script_book.h"
#include "stage/stage.h"

namespace quiz {

void installQuiz(stage::ScriptBook& scripts, const behaviour::Services& services);
// What the quiz needs of `package`, whose quiz table also says which answers there are.
content::Contract quizContract(const content::Package& package);

// The parts, each in its own file. The answers are read once from the package.
class Marks;
void installPanel(stage::ScriptBook& scripts, const behaviour::Services& services,
                  const std::shared_ptr<Marks>& marks);
void installQuestions(stage::ScriptBook& scripts, const Answers& answers, const std::shared_ptr<Marks>& marks);
// From the first opening on, Enter checks the question shown while the panel is open.
void checkOnEnter(stage::Stage& stage);

}  // namespace quiz
