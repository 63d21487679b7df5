// Every name the quiz relies on in the content: the panel and its frames, its exit control,
// the question clip with its frames, the parts of each question, the verdict's labels and the
// quiz table's columns. Its behaviour and its contract both read them here.
#pragma once

#include <string>
#include <string_view>

#include "behaviour/root_controls.h"
#include "behaviour/root_frames.h"
#include "course_facts.h"
#include "stage/symbol.h"

namespace quiz::names {

// The panel: an instance on the root of the symbol of the same name, which carries its frames'
// actions. It rests on frame 2, opens over frames 3-14, stands open on frame 15 and closes from
// frame 17 on, wrapping to frame 1 and coming to rest again.
inline constexpr std::string_view kPanel = "quizehome";
inline constexpr int kPanelRest = 2;
inline constexpr int kPanelOpen = 15;
inline constexpr int kPanelClosing = 17;
// The root frame that wires the opener, from which the opener's handler addresses the panel.
inline constexpr int kOpenerWiredFrom = behaviour::kQuizOpenerWiredFrame;
inline constexpr std::string_view kOpener = behaviour::root::kQuizOpener;

// The panel's close control, and the symbol whose frames make its hover pulse.
inline constexpr std::string_view kExit = "exitt3";
inline constexpr std::string_view kExitPath = "quizehome/exitt3";
inline constexpr std::string_view kExitSymbol = "quizclose";

// The question clip: frame N holds question N, but frame 11 is the half-way page. Its frames
// are the package's (tables/course_facts.tsv), from which the clip is generated.
inline constexpr std::string_view kQuestions = "levelqiz";
inline constexpr std::string_view kQuestionsPath = "quizehome/levelqiz";
inline constexpr int kQuestionFrames = course_facts::kQuizFrames;
inline constexpr int kHalfway = course_facts::kQuizHalfway;
inline constexpr bool isQuestion(int frame) { return frame >= 1 && frame <= kQuestionFrames && frame != kHalfway; }

// The steps between questions, each one control on every frame it stands on: the previous
// step from frame 2 on, wired by the frame that first holds it.
inline constexpr std::string_view kNext = "nextp";
inline constexpr std::string_view kPrevious = "prevp";
inline constexpr int kNextWiredOn = 1;
inline constexpr int kPreviousWiredOn = 2;
// The next step on the last question still takes its tap, which leaves the clip where it is;
// it is drawn faded so that it does not promise a question after the last.
inline constexpr stage::ColorTransform kSpentStepLook{1, 1, 1, 0.35, 0, 0, 0, 0};

// The verdict, always addressed by its path from the root, and its three labels.
inline constexpr std::string_view kVerdictName = "ansewer";
inline constexpr std::string_view kVerdict = "quizehome/levelqiz/ansewer";
inline constexpr std::string_view kRight = "c";
inline constexpr std::string_view kWrong = "w";
inline constexpr std::string_view kNoVerdict = "n";

// The parts of question N, on frame N of the question clip: its check button, its reveal
// button, the field the learner types into and the field the reveal writes into.
inline std::string checkButton(int question) { return "s" + std::to_string(question); }
inline std::string revealButton(int question) { return "ca" + std::to_string(question); }
inline std::string answerField(int question) { return "input_txt" + std::to_string(question); }
inline std::string revealField(int question) { return "c" + std::to_string(question); }
// The answer fields are each an instance of one symbol, whose arrival the quiz answers.
inline constexpr std::string_view kAnswerFieldSymbol = "quiz_answer";
inline std::string inQuestions(std::string_view part) { return std::string(kQuestionsPath) + "/" + std::string(part); }

// What the panel shows of the learner's marks, beside the questions: the score in the header,
// the hint under a wrong verdict, and on the last question's page a summary with a control
// that goes back to the questions missed, one after another. Texts and a button on the panel.
inline constexpr std::string_view kScorePath = "quizehome/quizscore";
inline constexpr std::string_view kHintPath = "quizehome/quizhint";
inline constexpr std::string_view kSummaryPath = "quizehome/quizsummary";
inline constexpr std::string_view kMissedName = "missedq";
inline constexpr std::string_view kMissedPath = "quizehome/missedq";
inline constexpr int kLastQuestion = kQuestionFrames;
inline constexpr int kQuestionCount = kQuestionFrames - 1;  // every frame but the half-way page

namespace say {
// Why an answer that is right but for its capitals or its blanks is judged wrong.
inline constexpr std::string_view kCheckCapitals = "Check the capital letters.";
inline constexpr std::string_view kCheckSpaces = "Check the spaces.";
inline std::string score(int right) {
    return std::to_string(right) + " of " + std::to_string(kQuestionCount) + " right";
}
inline std::string allRight() { return "All " + std::to_string(kQuestionCount) + " right. Well done!"; }
inline std::string summary(int right) {
    const int missed = kQuestionCount - right;
    return std::to_string(right) + " of " + std::to_string(kQuestionCount) + " right. Tap Next missed to go back to " +
           (missed == 1 ? std::string("the one") : "the " + std::to_string(missed)) + " missed.";
}
}  // namespace say

// The quiz table: each question's frame and its expected answer, matched exactly.
namespace table {
inline constexpr std::string_view kTable = "quiz";
inline constexpr std::string_view kQuestion = "question";
inline constexpr std::string_view kAnswer = "answer";
// How many characters an expected answer has at least and at most.
inline constexpr std::size_t kShortestAnswer = course_facts::kQuizShortestAnswer;
inline constexpr std::size_t kLongestAnswer = course_facts::kQuizLongestAnswer;
}  // namespace table

}  // namespace quiz::names
