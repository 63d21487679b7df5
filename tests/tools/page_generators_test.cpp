// The grammar page and vocabulary generators refuse a table they would write a misleading page
// from, naming the page or the lesson: a narration that leaves part of the written rule unsaid
// (a learner who cannot read the rule yet hears all of it), a target form marked wrongly or not
// at all, an example too wide to stand beside its page's table, a title page that names no
// lessons, a vocabulary word its example never says. The course's own tables pass.
#include <gtest/gtest.h>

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

// A copy of the course package whose table has one row replaced, removed at the end.
class PackageCopy {
public:
    PackageCopy() : folder_(fs::path(::testing::TempDir()) / ::testing::scratchName("page-generators")) {
        fs::remove_all(folder_);
        fs::copy(fs::path(COURSE_SOURCE_DIR) / "course", folder_, fs::copy_options::recursive);
    }
    ~PackageCopy() { fs::remove_all(folder_); }

    // In `table`, the row that starts with `from` becomes `to`; false when there is no such row.
    bool replaceRow(const std::string& table, const std::string& from, const std::string& to) {
        const fs::path path = folder_ / "tables" / table;
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        std::string content = text.str();
        const std::size_t at = content.find("\n" + from);
        if (at == std::string::npos) return false;
        const std::size_t end = content.find('\n', at + 1);
        content.replace(at + 1, end - at - 1, to);
        std::ofstream(path) << content;
        return true;
    }

    Result generate(const std::string& generator) const {
        return run("python3 " + std::string(COURSE_SOURCE_DIR) + "/tools/content/" + generator + " --package " +
                   folder_.string());
    }

private:
    fs::path folder_;
};

TEST(PageGenerators, TheCoursesOwnTablesAreWrittenFrom) {
    PackageCopy copy;
    for (const char* generator : {"make_grammar_scene.py", "make_vocabulary_scene.py"}) {
        const Result written = copy.generate(generator);
        EXPECT_EQ(written.status, 0) << generator << ": " << written.output;
    }
}

TEST(PageGenerators, ATableThatWouldMisleadTheLearnerIsRefusedNamingWhere) {
    // Page 1 of topic 1 as the course has it, with the part each case changes in its place.
    const std::string heading =
        "1\t1\tI am, she is, we are\tAm with I. Is with he, she and it. Are with you, we and they.\t";
    const std::string table = "\tI *am* | he, she, it *is* | you, we, they *are*\t";
    const struct {
        const char* fault;
        const char* file;
        std::string row;  // the start of the row replaced
        std::string replacement;
        const char* problem;
    } cases[] = {
        {"the narration says only the heading", "grammar_pages.tsv", "1\t1\t",
         heading + "I *am* from England.\tAm, is and are." + table,
         "topic 1 page 1: the narration never says he, i, it, she, they, we, with, you of the page's text"},
        {"a star left open", "grammar_pages.tsv", "1\t1\t", heading + "I *am from England.\t" + table,
         "topic 1 page 1: example 'I *am from England.' leaves a star open or marks nothing"},
        {"no target form marked", "grammar_pages.tsv", "1\t1\t", heading + "I am from England.\t\t\t",
         "topic 1 page 1: no example shows its target form between stars"},
        {"an example running into the table", "grammar_pages.tsv", "1\t1\t",
         heading + "I *am* from England and York.\t" + table,
         "topic 1 page 1: example 'I am from England and York.' is wider than its 416 pixels"},
        {"a title page naming no lessons", "grammar_pages.tsv", "1\t0\t",
         "1\t0\tBe: am, is, are\tSay who you are.\t\t\t\t",
         "topic 1 page 0: the title page names no lessons its topic serves"},
        {"a word its example never says", "vocabulary.tsv", "5\tsize\t", "5\tcolour\tWhat size are you?",
         "lesson 5: the example 'What size are you?' does not say 'colour'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        PackageCopy copy;
        ASSERT_TRUE(copy.replaceRow(c.file, c.row, c.replacement)) << "no row " << c.row;
        const Result written = copy.generate(std::string(c.file) == "vocabulary.tsv" ? "make_vocabulary_scene.py"
                                                                                      : "make_grammar_scene.py");
        EXPECT_EQ(written.status, 1) << written.output;
        EXPECT_NE(written.output.find(c.problem), std::string::npos) << written.output;
    }
}

}  // namespace
