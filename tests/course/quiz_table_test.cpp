// The quiz's answers as data: the package's table holds the promised twenty answers in the
// promised form, and a table that breaks the rules is reported row by row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdlib.h>

#include "course/course_run.h"
#include "course/expected_quiz.h"
#include "course/package_check.h"
#include "quiz/answers.h"

namespace course::testing {
namespace {

// One to five words of letters with single blanks between them, 4 to 26 characters.
bool hasThePromisedForm(const std::string& answer) {
    // The first word may be followed by up to four more, each after one blank, and regex_match
    // needs the whole text to fit. The length is tested apart, as the pattern sets no bound on it:
    // "abc" fits the pattern but has only 3 characters.
    static const std::regex form("[A-Za-z]+( [A-Za-z]+){0,4}");
    return std::regex_match(answer, form) && answer.size() >= 4 && answer.size() <= 26;
}

TEST(QuizTable, HoldsTheTwentyPromisedAnswersInThePromisedForm) {
    const content::Table* table = coursePackage().table("quiz");
    ASSERT_NE(table, nullptr);
    // The columns are found by name, so their order in the table does not matter. Both lookups
    // must succeed before they are dereferenced in the loop.
    const auto question = table->columnIndex("question");
    const auto answer = table->columnIndex("answer");
    ASSERT_TRUE(question && answer);
    // This has to be fatal: the loop uses the row number as an index into kExpectedQuestions.
    ASSERT_EQ(table->rows.size(), std::size(kExpectedQuestions));
    int capitalFirst = 0, twoNames = 0;
    for (std::size_t i = 0; i < table->rows.size(); ++i) {
        const ExpectedQuestion& expected = kExpectedQuestions[i];
        const std::string& written = table->rows[i][*answer];
        SCOPED_TRACE(written);
        // Compared as text, so a number written with a leading zero or a blank would fail even
        // though its value is right.
        EXPECT_EQ(table->rows[i][*question], std::to_string(expected.frame));
        EXPECT_EQ(written, expected.answer);
        EXPECT_TRUE(hasThePromisedForm(written));
        if (std::isupper(static_cast<unsigned char>(written[0]))) ++capitalFirst;
        // Personal names: capitalised words after the first.
        int names = 0;
        // Goes from blank to blank and looks at the character after each. In "drive Ravy and Dara"
        // the blanks at 5, 10 and 14 lead to R, a and D, which makes two names. The first word is
        // never counted here.
        for (std::size_t at = written.find(' '); at != std::string::npos; at = written.find(' ', at + 1))
            if (std::isupper(static_cast<unsigned char>(written[at + 1]))) ++names;
        if (names == 2) ++twoNames;
    }
    EXPECT_EQ(capitalFirst, 1) << "one answer begins with a capital letter";
    EXPECT_EQ(twoNames, 1) << "one answer holds two personal names";
}

TEST(QuizTable, TheFormOfAnAnswerIsCheckedCharacterByCharacter) {
    // Some cases sit on the edges of the rule: "work" has exactly 4 characters, the unbroken run
    // of letters has 27, one over the maximum, and "a b c d e f" is short enough but has six
    // words.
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
        // answerFormProblem returns a value only when it finds a problem, so an empty result means
        // a good answer.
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

// Gives each case a valid table to start from, so that the one row it changes or adds accounts for
// the problems reported.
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
    // The row is a zero-based index while the question is its number as text, so question 3 is
    // changed through row 2.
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
        // Reading does not stop at a bad row: problems are collected in found, and the answers
        // that could be used are still returned.
        const quiz::Answers answers = quiz::Answers::fromPackage(package, &found);
        std::vector<std::string> described;
        for (const content::Problem& problem : found) described.push_back(problem.describe());
        // The full list is compared in order, so an extra, absent or reordered problem fails. A
        // rejected row comes first, then the question it leaves without an answer.
        EXPECT_EQ(described, c.problems);
        for (const ExpectedQuestion& q : kExpectedQuestions) {
            const std::string* answer = answers.of(q.frame);
            // A bad row costs only its own question; the others must still load. In the case of
            // the repeated question both rows carry the same answer, so it does not tell which of
            // the two is kept.
            if (q.frame == c.missing) {
                EXPECT_EQ(answer, nullptr);
            } else {
                ASSERT_NE(answer, nullptr) << q.frame;
                EXPECT_EQ(*answer, q.answer);
            }
        }
        // Holds for each case, including the one whose table does give a row for the half-way
        // page.
        EXPECT_EQ(answers.of(kHalfwayFrame), nullptr);
    }
}

// The course package copied to a fresh folder with one line of its quiz scene replaced, and
// what the course's check says of it.
std::vector<std::string> checkWithQuizLine(const std::string& line, const std::string& replacement) {
    namespace fs = std::filesystem;
    std::string folder = (fs::path(::testing::TempDir()) / "quiz-package-XXXXXX").string();
    // mkdtemp writes the folder's real name over the six X characters, so it needs the string's
    // own buffer. It also creates the folder, and the copy then fills it.
    if (!mkdtemp(folder.data())) return {"cannot make a temporary folder"};
    fs::copy(COURSE_SOURCE_DIR "/course", folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const fs::path scene = fs::path(folder) / "scene/quiz.scene";
    std::stringstream text;
    text << std::ifstream(scene).rdbuf();
    std::string changed = text.str();
    // Only the first match is replaced. The match is on plain text without the line break, so an
    // empty replacement leaves an empty line and the later lines keep their numbers.
    const std::size_t at = changed.find(line);
    if (at == std::string::npos) return {"the quiz scene has no line \"" + line + "\""};
    changed.replace(at, line.size(), replacement);
    // The temporary stream is closed at the end of this statement, so the changed scene is fully
    // written before the package is loaded from the folder.
    std::ofstream(scene) << changed;
    const content::Package package = content::loadPackage(folder);
    std::vector<std::string> problems;
    for (const content::Problem& problem : checkPackage(package)) problems.push_back(problem.describe());
    fs::remove_all(folder);
    return problems;
}

TEST(QuizTable, TheCheckNamesAnAnswerFieldThatCannotHoldItsAnswer) {
    // The problem is a part of the expected message, searched for inside each description, so
    // other problems and any text around it are allowed.
    struct Case {
        const char* fault;
        const char* replacement;
        const char* problem;
    };
    const Case cases[] = {
        {"too short for the longest answer", "  input limit=18",
         "quiz needs `input_txt14` (symbol `quiz_answer`) to take the 19 characters of \"drive Ravy and Dara\", not "
         "at most 18"},
        {"not typed into", "", "quiz needs `input_txt1` (symbol `quiz_answer`) to be a text field the learner types into"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const std::vector<std::string> problems = checkWithQuizLine("  input limit=32", c.replacement);
        // Must be fatal, since the failure message below takes the first element of the list.
        ASSERT_FALSE(problems.empty());
        bool named = false;
        for (const std::string& problem : problems) named = named || problem.find(c.problem) != std::string::npos;
        EXPECT_TRUE(named) << problems.front();
    }
    // "drive Ravy and Dara" has 5 + 1 + 4 + 1 + 3 + 1 + 4 = 19 characters, so 19 is the smallest
    // limit that passes, next to the 18 that fails above. The whole list must be empty, which also
    // shows that the copied package has no other problems.
    EXPECT_EQ(checkWithQuizLine("  input limit=32", "  input limit=19"), std::vector<std::string>{})
        << "room for the longest answer is enough";
}

}  // namespace
}  // namespace course::testing
