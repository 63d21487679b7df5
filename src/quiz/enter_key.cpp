// The keyboard's Enter key (a phone keyboard's Done) checks the question shown while the panel
// stands open, as a tap on its check button does, so a learner can answer without reaching
// for the button.
#include "quiz/install.h"
#include "quiz/names.h"
#include "stage/stage.h"

namespace quiz {

namespace {

bool isEnter(std::string_view key) { return key == "return" || key == "keypad enter"; }

}  // namespace

void checkOnEnter(stage::Stage& stage) {
    stage.on(stage::EventType::KeyDown, "quiz.enter", [&stage](const stage::Event& e) {
        if (!isEnter(e.key) || stage.at(names::kPanel).currentFrame() != names::kPanelOpen) return;
        stage::ClipRef questions = stage.at(names::kQuestionsPath);
        const int frame = questions.currentFrame();
        if (names::isQuestion(frame)) stage.click(questions.child(names::checkButton(frame)));
    });
}

}  // namespace quiz
