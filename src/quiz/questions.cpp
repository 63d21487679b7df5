// The question clip: each question frame stops the clip, clears the verdict and wires its
// question's check and reveal to the question's expected answer; frames 1 and 2 also wire the
// steps to the next and previous question; the half-way page only clears the verdict. Each
// frame shows the learner's marks as they stand, and each check and reveal marks its question.
#include <memory>
#include <optional>
#include <string>

#include "quiz/install.h"
#include "quiz/marks.h"
#include "quiz/names.h"
#include "stage/stage.h"

namespace quiz {

namespace {

using stage::ClipRef;
using stage::Event;
using stage::EventType;

void clearVerdict(stage::Stage& stage) { stage.at(names::kVerdict).stopAt(names::kNoVerdict); }

// The next step looks spent on the last question and as it was authored on every other frame.
void showNextStep(ClipRef questions, int frame) {
    if (const auto next = questions.findChild(names::kNext))
        next->setColor(frame == names::kLastQuestion ? names::kSpentStepLook : stage::ColorTransform{});
}

// The typed text against the expected answer, character for character: capitals and every
// blank count, and nothing is trimmed or folded.
void check(stage::Stage& stage, int question, const std::string& expected, Marks& marks) {
    const std::string& typed = stage.at(names::inQuestions(names::answerField(question))).text();
    stage.at(names::kVerdict).stopAt(typed == expected ? names::kRight : names::kWrong);
    marks.checked(stage, question, typed, expected);
}

void reveal(stage::Stage& stage, int question, const std::string& expected, Marks& marks) {
    stage.at(names::inQuestions(names::revealField(question))).setText(expected);
    marks.revealed(stage, question);
}

void wireSteps(ClipRef questions, int frame, const std::shared_ptr<Marks>& marks) {
    if (frame == names::kNextWiredOn)
        questions.child(names::kNext).on(EventType::Click, "nextp.step", [marks](const Event& e) {
            marks->keepTyped(e.current.stage());
            e.current.stage().at(names::kQuestionsPath).nextFrame();
        });
    if (frame == names::kPreviousWiredOn)
        questions.child(names::kPrevious).on(EventType::Click, "prevp.step", [marks](const Event& e) {
            marks->keepTyped(e.current.stage());
            e.current.stage().at(names::kQuestionsPath).prevFrame();
        });
}

// The question's expected answer is taken into its handlers as they are wired.
void wireQuestion(ClipRef questions, int question, const std::string& expected, const std::shared_ptr<Marks>& marks) {
    questions.child(names::checkButton(question))
        .on(EventType::Click, "check",
            [question, expected, marks](const Event& e) { check(e.current.stage(), question, expected, *marks); });
    questions.child(names::revealButton(question))
        .on(EventType::Click, "reveal",
            [question, expected, marks](const Event& e) { reveal(e.current.stage(), question, expected, *marks); });
}

}  // namespace

void installQuestions(stage::ScriptBook& scripts, const Answers& answers, const std::shared_ptr<Marks>& marks) {
    // An answer field arrives with the question clip: it shows what the record keeps. What is
    // typed is kept at each check, reveal and step, as the panel closes and as the course leaves
    // the foreground.
    scripts.script(names::kAnswerFieldSymbol).frame(1, [marks](ClipRef self) {
        for (int question = 1; question <= names::kQuestionFrames; ++question)
            if (names::isQuestion(question) && self.name() == names::answerField(question))
                marks->answerFieldArrived(self, question);
        stage::Stage& stage = self.stage();
        stage.on(EventType::Deactivate, "quiz.keepTyped", [marks, &stage](const Event&) { marks->keepTyped(stage); });
    });
    stage::FrameActions& questions = scripts.script(names::kQuestions);
    // The clip only reaches the half-way page by a step, which leaves it stopped.
    questions.frame(names::kHalfway, [marks](ClipRef self) {
        clearVerdict(self.stage());
        showNextStep(self, names::kHalfway);
        marks->shown(self.stage(), names::kHalfway);
    });
    for (int frame = 1; frame <= names::kQuestionFrames; ++frame) {
        if (!names::isQuestion(frame)) continue;
        const std::string* answer = answers.of(frame);
        // A question the table lacks is shown with nothing to judge; the content check names it.
        std::optional<std::string> expected = answer ? std::optional<std::string>(*answer) : std::nullopt;
        questions.frame(frame, [frame, expected, marks](ClipRef self) {
            // Frame 1 wires the next step before it stops; frame 2 stops before it wires the
            // previous one. Within the action the order shows only when a part is missing.
            if (frame == names::kNextWiredOn) wireSteps(self, frame, marks);
            self.stop();
            if (frame == names::kPreviousWiredOn) wireSteps(self, frame, marks);
            clearVerdict(self.stage());
            showNextStep(self, frame);
            marks->shown(self.stage(), frame);
            if (expected) wireQuestion(self, frame, *expected, marks);
        });
    }
}

}  // namespace quiz
