// What the quiz needs of the content: the panel on the root from the frame that wires its
// opener, with its frames and its exit control; the question clip with its 21 frames, the
// steps and the verdict with its labels on the frames that use them, every question's four
// parts on its own frame, each answer field with room for its answer; and the quiz table
// with an answer of the promised form for each.
#include "behaviour/root_frames.h"
#include "quiz/install.h"
#include "quiz/names.h"
#include "stage/text_length.h"

namespace quiz {

namespace {

// Each answer field of the question clip is one the learner can type into, with room for the
// whole of its question's expected answer: a shorter limit would make a question that can
// never be answered right.
std::vector<content::Problem> answerFieldProblems(const content::Package& package, const Answers& answers) {
    std::vector<content::Problem> problems;
    const stage::Symbol* questions = package.symbol(names::kQuestions);
    if (!questions) return problems;  // the symbol need reports it
    for (const stage::Placement& placement : questions->placements) {
        for (int question = 1; question <= names::kQuestionFrames; ++question) {
            const std::string* answer = answers.of(question);
            if (!answer || placement.instanceName != names::answerField(question) || !placement.symbol) continue;
            const stage::Symbol& field = *placement.symbol;
            const auto origin = package.symbolOrigins.find(field.name);
            const content::SourceLocation where =
                origin == package.symbolOrigins.end() ? content::SourceLocation{} : origin->second;
            const std::string what = "quiz needs `" + placement.instanceName + "` (symbol `" + field.name + "`) ";
            if (field.kind != stage::SymbolKind::Text || !field.text.input) {
                problems.push_back({where, what + "to be a text field the learner types into"});
            } else if (field.text.limit != 0 && field.text.limit < stage::characterCount(*answer)) {
                problems.push_back({where, what + "to take the " + std::to_string(stage::characterCount(*answer)) +
                                               " characters of \"" + *answer + "\", not at most " +
                                               std::to_string(field.text.limit)});
            }
        }
    }
    return problems;
}

}  // namespace

content::Contract quizContract(const content::Package& package) {
    using content::CellType;
    using stage::SymbolKind;
    namespace table = names::table;

    content::Contract c("quiz");
    c.child(names::kPanel).onFrames(names::kOpenerWiredFrom, behaviour::kMainScreenFrame);
    c.symbol(names::kPanel, names::kPanel).frames(names::kPanel, names::kPanelClosing);
    c.child(names::kExitPath).onFrames(names::kPanelOpen, names::kPanelOpen);
    c.symbol(names::kExitPath, names::kExitSymbol);
    // The marks beside the questions: texts the behaviour writes, and the way back to the missed.
    for (const std::string_view text : {names::kScorePath, names::kHintPath, names::kSummaryPath}) {
        c.child(text).onFrames(names::kPanelOpen, names::kPanelOpen);
        c.kind(text, SymbolKind::Text);
    }
    c.child(names::kMissedPath).onFrames(names::kPanelOpen, names::kPanelOpen);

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
        c.symbol(names::inQuestions(names::answerField(question)), names::kAnswerFieldSymbol);
        c.kind(names::inQuestions(names::revealField(question)), SymbolKind::Text);
    }

    c.table(table::kTable, {{table::kQuestion, CellType::Integer}, {table::kAnswer, CellType::Text}});
    std::vector<content::Problem> found;
    const Answers answers = Answers::fromPackage(package, &found);
    c.problems(std::move(found));
    c.problems(answerFieldProblems(package, answers));
    return c;
}

}  // namespace quiz
