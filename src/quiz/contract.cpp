// What the quiz needs of the content: the panel on the root from the frame that wires its
// opener, with its frames and its exit control; the question clip with its 21 frames, the
// steps and the verdict with its labels on the frames that use them, every question's four
// parts on its own frame; and the quiz table with an answer of the promised form for each.
#include "behaviour/root_frames.h"
#include "quiz/install.h"
#include "quiz/names.h"

namespace quiz {

content::Contract quizContract(const content::Package& package) {
    using content::CellType;
    using stage::SymbolKind;
    namespace table = names::table;

    content::Contract c("quiz");
    c.child(names::kPanel).onFrames(names::kOpenerWiredFrom, course::kMainScreenFrame);
    c.symbol(names::kPanel, names::kPanel).frames(names::kPanel, names::kPanelClosing);
    c.child(names::kExitPath).onFrames(names::kPanelOpen, names::kPanelOpen);
    c.symbol(names::kExitPath, names::kExitSymbol);

    const std::string questions(names::kQuestionsPath);
    c.child(questions).onFrames(names::kPanelOpen, names::kPanelOpen);
    c.symbol(questions, names::kQuestions).frames(questions, names::kQuestionFrames);
    c.child(names::inQuestions(names::kNext)).onFrames(names::kNextWiredOn, names::kQuestionFrames);
    c.child(names::inQuestions(names::kPrevious)).onFrames(names::kPreviousWiredOn, names::kQuestionFrames);
    c.child(names::kVerdict).onFrames(1, names::kQuestionFrames);
    for (const std::string_view verdict : {names::kRight, names::kWrong, names::kNoVerdict})
        c.label(names::kVerdict, verdict);

    for (int question = 1; question <= names::kQuestionFrames; ++question) {
        if (!names::isQuestion(question)) continue;
        for (const std::string& part : {names::checkButton(question), names::revealButton(question),
                                        names::answerField(question), names::revealField(question)})
            c.child(names::inQuestions(part)).onFrames(question, question);
        c.kind(names::inQuestions(names::answerField(question)), SymbolKind::Text);
        c.kind(names::inQuestions(names::revealField(question)), SymbolKind::Text);
    }

    c.table(table::kTable, {{table::kQuestion, CellType::Integer}, {table::kAnswer, CellType::Text}});
    std::vector<content::Problem> found;
    Answers::fromPackage(package, &found);
    c.problems(std::move(found));
    return c;
}

}  // namespace quiz
