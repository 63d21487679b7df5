/*
 * Judges typed answers, keeps each question's mark and typed text in the record, and writes the
 * hint, score and summary beside the questions. Checking and revealing both end in `record`, which
 * stores first, then redraws, then raises the notices, so listeners find the record up to date.
 * Questions go by their frame number, so a question's slot is that number minus one.
 */
#include "quiz/marks.h"

#include <algorithm>
#include <cctype>

#include "quiz/names.h"

namespace quiz {

namespace {

using behaviour::QuizMark;

std::string withoutBlanks(std::string_view text) {
    std::string out;
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return c != ' '; });
    return out;
}

// The lengths are compared first because `std::equal` reads as many characters of `b` as `a` has.
bool sameButCapitals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void setText(stage::Stage& stage, std::string_view path, const std::string& text) {
    if (const auto clip = stage.find(path)) clip->setText(text);
}

}  // namespace

// With "Good day" expected, "good day" gets the capitals hint and "Goodday" the blanks hint.
// "goodday" gets the capitals hint, and the blanks hint once its capital is put right. A right
// answer and one with other letters both get an empty hint.
std::string_view answerHint(std::string_view typed, std::string_view expected) {
    if (typed == expected) return "";
    if (sameButCapitals(typed, expected)) return names::say::kCheckCapitals;
    const std::string typedLetters = withoutBlanks(typed), expectedLetters = withoutBlanks(expected);
    if (typedLetters == expectedLetters) return names::say::kCheckSpaces;
    // Both at once: the capitals first, then the blanks, each hint true when it is shown.
    if (sameButCapitals(typedLetters, expectedLetters)) return names::say::kCheckCapitals;
    return "";
}

void Marks::checked(stage::Stage& stage, int question, std::string_view typed, std::string_view expected) {
    setText(stage, names::kHintPath, std::string(answerHint(typed, expected)));
    QuizMark& kept = record_.quiz[static_cast<std::size_t>(question - 1)];
    // A shown answer stays not known, whatever is checked after it.
    const QuizMark mark = kept == QuizMark::Revealed ? kept : typed == expected ? QuizMark::Right : QuizMark::Wrong;
    record(stage, question, mark);
}

void Marks::revealed(stage::Stage& stage, int question) {
    setText(stage, names::kHintPath, "");
    record(stage, question, QuizMark::Revealed);
}

// The mark and the answers typed go into the record together: one notice for the tap.
void Marks::record(stage::Stage& stage, int question, QuizMark mark) {
    QuizMark& kept = record_.quiz[static_cast<std::size_t>(question - 1)];
    bool changed = kept != mark;
    kept = mark;
    // `takeTyped` stands first so that it runs even when the mark has changed; the other way
    // round, the typed text would then not be kept.
    changed = takeTyped(stage) || changed;
    showScore(stage, question);
    // Raised for a repeated mark too, while `recordChanged` needs a new mark or new text.
    notices_.quizMarked.raise(stage, question, mark);
    if (changed) notices_.recordChanged.raise(stage);
}

void Marks::shown(stage::Stage& stage, int frame) {
    setText(stage, names::kHintPath, "");
    showScore(stage, frame);
}

void Marks::opened(stage::Stage& stage) {
    goingThroughMissed_ = false;
    shown(stage, stage.at(names::kQuestionsPath).currentFrame());
}

// Unanswered and revealed questions count as missed, not just wrong ones.
bool Marks::missed(int question) const {
    return names::isQuestion(question) && record_.quiz[static_cast<std::size_t>(question - 1)] != QuizMark::Right;
}

int Marks::right() const {
    return static_cast<int>(std::count(record_.quiz.begin(), record_.quiz.end(), QuizMark::Right));
}

void Marks::showScore(stage::Stage& stage, int frame) {
    const int count = right();
    setText(stage, names::kScorePath, names::say::score(count));
    const bool last = frame == names::kLastQuestion;
    const std::string summary = count == names::kQuestionCount ? names::say::allRight() : names::say::summary(count);
    setText(stage, names::kSummaryPath, last ? summary : std::string());
    // The way to the missed questions shows on the last question, and on the others only during a
    // round through them; it goes once all are right.
    if (const auto control = stage.find(names::kMissedPath))
        control->setVisible(count < names::kQuestionCount && (last || goingThroughMissed_));
}

void Marks::answerFieldArrived(stage::ClipRef field, int question) {
    const std::string& kept = record_.answers[static_cast<std::size_t>(question - 1)];
    // Only an empty field is filled, so text already in it is not overwritten.
    if (!kept.empty() && field.text().empty()) field.setText(kept);
}

void Marks::keepTyped(stage::Stage& stage) {
    if (takeTyped(stage)) notices_.recordChanged.raise(stage);
}

bool Marks::takeTyped(stage::Stage& stage) {
    bool changed = false;
    for (int question = 1; question <= names::kQuestionFrames; ++question) {
        if (!names::isQuestion(question)) continue;
        const auto field = stage.find(names::inQuestions(names::answerField(question)));
        std::string& kept = record_.answers[static_cast<std::size_t>(question - 1)];
        // A field that cannot be found leaves its kept text alone, but one found empty clears it.
        if (!field || field->text() == kept) continue;
        kept = field->text();
        changed = true;
    }
    return changed;
}

void Marks::toNextMissed(stage::Stage& stage) {
    keepTyped(stage);
    stage::ClipRef questions = stage.at(names::kQuestionsPath);
    const int from = questions.currentFrame();
    for (int step = 1; step <= names::kQuestionFrames; ++step) {
        // Counts on from the current frame and wraps: from 20 the steps give 21, then 1. The last
        // step is the current frame itself, so a sole missed question is found again.
        const int question = (from + step - 1) % names::kQuestionFrames + 1;
        if (!missed(question)) continue;
        // Set before the move, so that a score drawn on arrival keeps the control visible.
        goingThroughMissed_ = true;
        questions.stopAt(question);  // its frame's action shows the question afresh
        return;
    }
}

}  // namespace quiz
