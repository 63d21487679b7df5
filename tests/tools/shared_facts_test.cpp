// The frames and counts that the package's generators and the course's behaviour share are
// written once, in tables of the package. A copy of the course whose table was changed and
// whose generated files were written again from it by the project's own generator, while the
// course was built with the table as it stands, is refused by `course-sim --check`, naming
// what the behaviour would meet half-way; a table changed without writing the files again
// fails the generator's `--check`; and a table the generator cannot write from is refused by
// the generator itself.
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

// A copy of the course package, removed at the end of the test.
class CourseCopy {
public:
    CourseCopy() : folder_(fs::path(::testing::TempDir()) / ::testing::scratchName("shared-facts")) {
        fs::remove_all(folder_);
        fs::copy(fs::path(COURSE_SOURCE_DIR) / "course", folder_, fs::copy_options::recursive);
    }
    ~CourseCopy() { fs::remove_all(folder_); }

    // The first `from` in `file` becomes `to`; false when the file holds no `from`.
    bool edit(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(folder_ / file);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        std::string content = text.str();
        const std::size_t at = content.find(from);
        if (at == std::string::npos) return false;
        content.replace(at, from.size(), to);
        std::ofstream(folder_ / file) << content;
        return true;
    }

    // Runs the generator `tools/content/NAME` on the copy, with `--check` when asked.
    Result generate(const std::string& generator, bool check = false) const {
        return run("python3 " + std::string(COURSE_SOURCE_DIR) + "/tools/content/" + generator +
                   (check ? " --check" : "") + " --package " + folder_.string());
    }

    Result checkedByTheCourse() const {
        const std::string simulator = std::string(COURSE_BINARY_DIR) + "/tools/course-sim/course-sim";
        return run(simulator + " --check --content " + folder_.string());
    }

private:
    fs::path folder_;
};

struct Shift {
    const char* name;
    const char* table;
    const char* from;
    const char* to;
    const char* generator;
    const char* problem;  // what the course's check says of the package written from the shifted table
};

const Shift kShifts[] = {
    // Lesson 4's section opened on frame 105 while the panel stops on 98: it would rest there
    // with its card still growing.
    {"vocabulary open frame", "tables/vocabulary_sections.tsv", "\n4\t83\t98\t110\n", "\n4\t83\t105\t110\n",
     "make_vocabulary_scene.py",
     "vocabulary needs `voc` to stand still on frames 98-99, but `voc_page_4` moves from frame 98 to 99"},
    // Topic 3's second page turned on 5600 while the section turns it on 5536: the narration
    // built for the page would run past the turn.
    {"grammar turning frame", "tables/grammar_clips.tsv", "\t2396 5536 7939 13314\t", "\t2396 5600 7939 13314\t",
     "make_grammar_scene.py", "last: page 2 ends on frame 5536"},
    // Sentence 44's cue renamed in the narration table while the course seeks "s449".
    {"renamed cue", "tables/course_facts.tsv", "\nrenamed_cue\ts449\n", "\nrenamed_cue\ts44\n",
     "make_narration_table.py", "conversation needs label \"s449\" on `mysound`"},
};

TEST(SharedFacts, APackageWrittenFromAShiftedTableIsRefusedByTheCoursesCheck) {
    for (const Shift& shift : kShifts) {
        SCOPED_TRACE(shift.name);
        CourseCopy copy;
        ASSERT_TRUE(copy.edit(shift.table, shift.from, shift.to)) << "the table no longer holds the shifted row";
        const Result written = copy.generate(shift.generator);
        ASSERT_EQ(written.status, 0) << written.output;
        const Result check = copy.checkedByTheCourse();
        EXPECT_EQ(check.status, 1) << check.output;
        EXPECT_NE(check.output.find(shift.problem), std::string::npos) << check.output;
    }
}

TEST(SharedFacts, AShiftedTableWhoseFilesWereNotWrittenAgainFailsTheGeneratorsCheck) {
    const struct {
        const Shift& shift;
        const char* stale;
    } cases[] = {
        {kShifts[0], "generated/vocabulary.scene is out of date"},
        {kShifts[1], "generated/grammar.scene is out of date"},
        {kShifts[2], "generated/narration.tsv is out of date"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.shift.name);
        CourseCopy copy;
        ASSERT_EQ(copy.generate(k.shift.generator, true).status, 0) << "the copy is up to date before the shift";
        ASSERT_TRUE(copy.edit(k.shift.table, k.shift.from, k.shift.to));
        const Result check = copy.generate(k.shift.generator, true);
        EXPECT_EQ(check.status, 1) << check.output;
        EXPECT_NE(check.output.find(k.stale), std::string::npos) << check.output;
    }
}

TEST(SharedFacts, ATableTheGeneratorCannotWriteFromIsRefusedNamingTheRow) {
    const struct {
        const char* name;
        const char* table;
        const char* from;
        const char* to;
        const char* generator;
        const char* problem;
    } cases[] = {
        {"sections not end to end", "tables/vocabulary_sections.tsv", "\n5\t111\t126\t138\n", "\n5\t112\t126\t138\n",
         "make_vocabulary_scene.py", "lesson 5's section rests on frame 112, not 111 after the one before"},
        {"open frame too soon", "tables/vocabulary_sections.tsv", "\n4\t83\t98\t110\n", "\n4\t83\t90\t110\n",
         "make_vocabulary_scene.py", "lesson 4's section opens on frame 90"},
        {"open frame too late", "tables/vocabulary_sections.tsv", "\n4\t83\t98\t110\n", "\n4\t83\t108\t110\n",
         "make_vocabulary_scene.py", "lesson 4's section opens on frame 108"},
        {"a section too few", "tables/course_facts.tsv", "\nlessons\t10\n", "\nlessons\t11\n",
         "make_vocabulary_scene.py", "10 sections, not one for each of the 11 lessons"},
        {"turns that do not rise", "tables/grammar_clips.tsv", "\t2396 5536 7939 13314\t", "\t2396 7939 5536 13314\t",
         "make_grammar_scene.py", "tables/grammar_clips.tsv: l3: the turning frames do not rise"},
        {"a turn too few", "tables/grammar_clips.tsv", "\t2396 5536 7939 13314\t", "\t2396 5536 7939\t",
         "make_grammar_scene.py", "tables/grammar_clips.tsv: l3: 3 turning frames for 5 pages"},
        {"a page no clip narrates", "tables/grammar_clips.tsv", "\nl4p2\t4\t12\t17\t", "\nl4p2\t4\t13\t17\t",
         "make_grammar_scene.py", "the clips of topic 4 narrate pages"},
        {"the first half ends inside a lesson", "tables/course_facts.tsv", "\nfirst_half_last_sentence\t190\n",
         "\nfirst_half_last_sentence\t185\n", "make_narration_table.py",
         "lesson 5 ends at 190, not at the first half's end 185"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        CourseCopy copy;
        ASSERT_TRUE(copy.edit(k.table, k.from, k.to));
        const Result written = copy.generate(k.generator);
        EXPECT_EQ(written.status, 1) << written.output;
        EXPECT_NE(written.output.find(k.problem), std::string::npos) << written.output;
    }
}

}  // namespace
