// Reading the quiz table into one expected answer per question frame, with the rules of the
// answers' form checked where the content check can name the row.
#include "quiz/answers.h"

#include "content/table_reader.h"

namespace quiz {

namespace {

constexpr std::size_t kShortest = names::table::kShortestAnswer;
constexpr std::size_t kLongest = names::table::kLongestAnswer;
constexpr int kMostWords = 5;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

// The result is the tail of a sentence: `fromPackage` puts it after the answer and its question,
// so each message starts with a verb.
std::optional<std::string> answerFormProblem(std::string_view answer) {
    if (answer.size() < kShortest || answer.size() > kLongest)
        return "has " + std::to_string(answer.size()) + " characters, not " + std::to_string(kShortest) + " to " +
               std::to_string(kLongest);
    int words = 0;
    bool inWord = false;
    // A blank is accepted only straight after a letter, so a leading blank or a second one in a
    // row falls to the last branch: "go on" counts two words, while "go  on" is refused at its
    // second blank.
    for (const char c : answer) {
        if (isLetter(c)) {
            if (!inWord) ++words;
            inWord = true;
        } else if (c == ' ' && inWord) {
            inWord = false;
        } else {
            return std::string("holds something other than letters with single blanks between words");
        }
    }
    if (!inWord) return std::string("ends in a blank");
    if (words > kMostWords) return "has " + std::to_string(words) + " words, not 1 to " + std::to_string(kMostWords);
    return std::nullopt;
}

Answers Answers::fromPackage(const content::Package& package, std::vector<content::Problem>* problems) {
    namespace column = names::table;
    Answers answers;
    const content::Table* table = package.table(column::kTable);
    if (!table) return answers;  // the contract check reports the missing table
    // Cells that do not read are reported by the contract check, which reads the same table.
    const content::TableReader cells(*table);
    const content::TableReader rules(*table, problems);
    for (std::size_t row = 0; row < cells.rowCount(); ++row) {
        const auto question = cells.integer(row, column::kQuestion);
        const auto answer = cells.text(row, column::kAnswer);
        if (!question || !answer) continue;
        const std::string which = "question " + std::to_string(*question);
        // This must come before the array is indexed: question 0 would reach slot -1.
        if (!names::isQuestion(*question)) {
            rules.report(row, which + " is no question frame of `" + std::string(names::kQuestions) +
                                  "`: the questions stand on frames 1 to 10 and 12 to 21");
            continue;
        }
        // A slot is filled only once the answer has passed the form check, so a good row can still
        // serve a question whose earlier row was refused. After a kept answer, the later row is
        // dropped.
        if (answers.answers_[*question - 1]) {
            rules.report(row, which + " comes twice");
            continue;
        }
        if (const auto problem = answerFormProblem(*answer)) {
            rules.report(row, "the answer \"" + *answer + "\" of " + which + " " + *problem);
            continue;
        }
        answers.answers_[*question - 1] = *answer;
    }
    // A question whose only row was refused above is reported here too, besides the problem that
    // names its row.
    for (int question = 1; question <= names::kQuestionFrames; ++question)
        if (names::isQuestion(question) && !answers.answers_[question - 1] && problems)
            problems->push_back({table->origin, "the quiz table gives no answer for question " + std::to_string(question)});
    return answers;
}

// Any frame number may be passed, since the frame test guards the index. The pointer leads into
// this object, so it must not outlive it.
const std::string* Answers::of(int question) const {
    if (!names::isQuestion(question)) return nullptr;
    const auto& answer = answers_[question - 1];
    return answer ? &*answer : nullptr;
}

}  // namespace quiz
