// The quiz's answers as data: the package's table holds the promised twenty answers in the
// promised form, and a table that breaks the rules is reported row by row.
#include <gtest/gtest.h>

#include <regex>

#include "course/course_run.h"
#include "course/expected_quiz.h"
#include "quiz/answers.h"

namespace course::testing {
namespace {

// One to five words of letters with single blanks between them, 4 to 26 characters.
bool hasThePromisedForm(const std::string& answer) {
    static const std::regex form("[A-Za-z]+( [A-Za-z]+){0,4}");
    return std::regex_match(answer, form) && answer.size() >= 4 && answer.size() <= 26;
}

TEST(QuizTable, HoldsTheTwentyPromisedAnswersInThePromisedForm) {
    const content::Table* table = coursePackage().table("quiz");
    ASSERT_NE(table, nullptr);
    const auto question = table->columnIndex("question");
    const auto answer = table->columnIndex("answer");
    ASSERT_TRUE(question && answer);
    ASSERT_EQ(table->rows.size(), std::size(kExpectedQuestions));
    int capitalFirst = 0, twoNames = 0;
    for (std::size_t i = 0; i < table->rows.size(); ++i) {
        const ExpectedQuestion& expected = kExpectedQuestions[i];
        const std::string& written = table->rows[i][*answer];
        SCOPED_TRACE(written);
        EXPECT_EQ(table->rows[i][*question], std::to_string(expected.frame));
        EXPECT_EQ(written, expected.answer);
        EXPECT_TRUE(hasThePromisedForm(written));
        if (std::isupper(static_cast<unsigned char>(written[0]))) ++capitalFirst;
        // Personal names: capitalised words after the first.
        int names = 0;
        for (std::size_t at = written.find(' '); at != std::string::npos; at = written.find(' ', at + 1))
            if (std::isupper(static_cast<unsigned char>(written[at + 1]))) ++names;
        if (names == 2) ++twoNames;
    }
    EXPECT_EQ(capitalFirst, 1) << "one answer begins with a capital letter";
    EXPECT_EQ(twoNames, 1) << "one answer holds two personal names";
}

TEST(QuizTable, TheFormOfAnAnswerIsCheckedCharacterByCharacter) {
    const struct {
        const char* answer;
        bool good;
    } cases[] = {
        {"work", true},           {"drives Ravy and Dara", true}, {"Go straight", true},
        {"a b c d e f", false},   {"abc", false},                  {"abcdefghijklmnopqrstuvwxyza", false},
        {"go  home", false},      {"go home ", false},             {" go home", false},
        {"don't go", false},      {"go home.", false},             {"one two three four five six", false},
        {"caf\xc3\xa9 time", false}, {"go\thome", false},          {"", false},
        {"abcd efgh ijkl mnop q", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.answer + "\"");
        EXPECT_EQ(!quiz::answerFormProblem(c.answer).has_value(), c.good);
        EXPECT_EQ(hasThePromisedForm(c.answer), c.good) << "the test's own reading of the rule agrees";
    }
}

// A package holding nothing but a quiz table of these rows (question, answer).
content::Package packageWithQuiz(const std::vector<std::pair<std::string, std::string>>& rows) {
    content::Package package;
    content::Table table;
    table.name = "quiz";
    table.origin = {"tables/quiz.tsv", 1};
    table.columns = {"question", "answer"};
    int line = 2;
    for (const auto& [question, answer] : rows) {
        table.rows.push_back({question, answer});
        table.rowLines.push_back(line++);
    }
    package.tables.emplace("quiz", std::move(table));
    return package;
}

std::vector<std::pair<std::string, std::string>> goodRows() {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const ExpectedQuestion& q : kExpectedQuestions) rows.emplace_back(std::to_string(q.frame), q.answer);
    return rows;
}

TEST(QuizTable, ATableThatBreaksTheRulesIsReportedAtEachRow) {
    struct Case {
        const char* fault;
        std::vector<std::pair<std::string, std::string>> rows;
        std::vector<std::string> problems;
        int missing;  // the question left without an answer, or 0
    };
    auto with = [](std::size_t row, std::string question, std::string answer) {
        auto rows = goodRows();
        rows[row] = {std::move(question), std::move(answer)};
        return rows;
    };
    auto plus = [](std::string question, std::string answer) {
        auto rows = goodRows();
        rows.emplace_back(std::move(question), std::move(answer));
        return rows;
    };
    const Case cases[] = {
        {"the twenty answers", goodRows(), {}, 0},
        {"an answer with a doubled blank", with(2, "3", "do  you do"),
         {"tables/quiz.tsv:4: the answer \"do  you do\" of question 3 holds something other than letters with single "
          "blanks between words",
          "tables/quiz.tsv:1: the quiz table gives no answer for question 3"},
         3},
        {"an answer too short", with(0, "1", "go"),
         {"tables/quiz.tsv:2: the answer \"go\" of question 1 has 2 characters, not 4 to 26",
          "tables/quiz.tsv:1: the quiz table gives no answer for question 1"},
         1},
        {"the half-way page as a question", plus("11", "half way"),
         {"tables/quiz.tsv:22: question 11 is no question frame of `levelqiz`: the questions stand on frames 1 to 10 "
          "and 12 to 21"},
         0},
        {"a question twice", plus("5", "get up"), {"tables/quiz.tsv:22: question 5 comes twice"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const content::Package package = packageWithQuiz(c.rows);
        std::vector<content::Problem> found;
        const quiz::Answers answers = quiz::Answers::fromPackage(package, &found);
        std::vector<std::string> described;
        for (const content::Problem& problem : found) described.push_back(problem.describe());
        EXPECT_EQ(described, c.problems);
        for (const ExpectedQuestion& q : kExpectedQuestions) {
            const std::string* answer = answers.of(q.frame);
            if (q.frame == c.missing) {
                EXPECT_EQ(answer, nullptr);
            } else {
                ASSERT_NE(answer, nullptr) << q.frame;
                EXPECT_EQ(*answer, q.answer);
            }
        }
        EXPECT_EQ(answers.of(kHalfwayFrame), nullptr);
    }
}

}  // namespace
}  // namespace course::testing
