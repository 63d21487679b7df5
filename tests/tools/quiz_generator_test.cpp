// The quiz's generator refuses a question table it would write an unfair or unreadable quiz
// from, naming the question: a line that does not quote its sentence once its answer is put in
// (the third-person retelling of Dad's offer among them), a cue in brackets anywhere but right
// after the blank, no answer or a wrong person named, a line wider than the field it is shown
// in. The course's own table passes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scratch_name.h"
#include "shell_run.h"

namespace {

namespace fs = std::filesystem;

using tools_test::Result;
using tools_test::run;

// A copy of the course package whose quiz table has one row replaced, removed at the end.
class QuizCopy {
public:
    QuizCopy() : folder_(fs::path(::testing::TempDir()) / ::testing::scratchName("quiz-generator")) {
        fs::remove_all(folder_);
        fs::copy(fs::path(COURSE_SOURCE_DIR) / "course", folder_, fs::copy_options::recursive);
    }
    ~QuizCopy() { fs::remove_all(folder_); }

    // The row that starts with `from` becomes `to`; false when the table has no such row.
    bool replaceRow(const std::string& from, const std::string& to) {
        const fs::path table = folder_ / "tables/quiz.tsv";
        std::stringstream text;
        text << std::ifstream(table).rdbuf();
        std::string content = text.str();
        const std::size_t at = content.find("\n" + from);
        if (at == std::string::npos) return false;
        const std::size_t end = content.find('\n', at + 1);
        content.replace(at + 1, end - at - 1, to);
        std::ofstream(table) << content;
        return true;
    }

    Result generate() const {
        return run("python3 " + std::string(COURSE_SOURCE_DIR) + "/tools/content/make_quiz_scene.py --package " +
                   folder_.string());
    }

private:
    fs::path folder_;
};

TEST(QuizGenerator, TheCoursesTableAndALineThatJustFitsItsFieldAreWrittenFrom) {
    QuizCopy copy;
    const Result written = copy.generate();
    EXPECT_EQ(written.status, 0) << written.output;
    // 1141 of the field's 1152 pixels.
    ASSERT_TRUE(
        copy.replaceRow("21\t", "21\t10\t297\tWhat time ___ (open, the, doors, of, the, clinics)?\tdoes it open"));
    const Result wide = copy.generate();
    EXPECT_EQ(wide.status, 0) << wide.output;
}

TEST(QuizGenerator, ATableThatWouldMakeAnUnfairOrUnreadableQuestionIsRefusedNamingIt) {
    const struct {
        const char* fault;
        const char* row;  // the start of the row replaced
        const char* replacement;
        const char* problem;
    } cases[] = {
        {"a line worded otherwise than the sentence", "9\t",
         "9\t5\t175\tYes, please. I am ___ (look) a T-shirt.\tlooking for",
         "question 9: the line with its answer put in reads 'Yes, please. I am looking for a T-shirt.', not the "
         "sentence \"Yes, please. I'm looking for a T-shirt.\""},
        {"Dad's offer retold in the third person", "14\t",
         "14\t7\t249\tDon't worry. Today Dad ___ to school.\tdrives Ravy and Dara",
         "question 14: the line with its answer put in reads \"Don't worry. Today Dad drives Ravy and Dara to "
         "school.\""},
        {"the names put in where the sentence has no \"you\"", "14\t",
         "14\t7\t248\tEat up, children. The bus ___ at seven.\tcomes for Ravy and Dara",
         "question 14: the line with its answer put in reads 'Eat up, children. The bus comes for Ravy and Dara at "
         "seven.'"},
        {"a cue at the end of the line", "14\t",
         "14\t7\t249\tI can ___ to school today. (drive, Ravy, Dara)\tdrive Ravy and Dara",
         "question 14: the sentence must hold one blank ___, and at most one cue in brackets right after it"},
        {"a cue with no blank before it", "5\t", "5\t3\t105\tI ___(get) at six o'clock.\tget up",
         "question 5: the sentence must hold one blank ___, and at most one cue in brackets right after it"},
        {"a person of another lesson", "14\t",
         "14\t7\t249\tI can ___ (drive, Ravy, Mary) to school today.\tdrive Ravy and Mary",
         "question 14: the answer names 'Mary', whom lesson 7's conversation never names"},
        {"no answer naming two people", "14\t",
         "14\t7\t249\tDon't worry. I can ___ (drive) to school today.\tdrive you",
         "one answer must name two people with capitals, not 0: []"},
        {"a cue too long for the field", "21\t",
         "21\t10\t297\tWhat time ___ (open, the, doors, of, Dr, Lim, now)?\tdoes it open",
         "question 21: the blanked line 'What time ________ (open, the, doors, of, Dr, Lim, now)?' is 1180 pixels "
         "wide, its field 1152"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        QuizCopy copy;
        ASSERT_TRUE(copy.replaceRow(c.row, c.replacement)) << "the table has no row " << c.row;
        const Result written = copy.generate();
        EXPECT_EQ(written.status, 1) << written.output;
        EXPECT_NE(written.output.find(c.problem), std::string::npos) << written.output;
    }
}

}  // namespace
