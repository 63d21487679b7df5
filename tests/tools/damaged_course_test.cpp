// Copies of the course package with one deliberate fault each, refused the same way by
// `course-sim --check` and by the course at start-up: the problem named at its file, line
// and column, and a non-zero exit. A simulated run of such a package may start, but a package
// whose table cannot be read ends with the loader's error, and one the behaviour cannot be
// installed on ends before the first line of the script. The course runs on SDL's dummy video driver here, where
// its message box cannot show and only standard error carries the problems.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "shell_run.h"

namespace {

namespace fs = std::filesystem;

using tools_test::Result;
using tools_test::run;

// The course package copied with the first line of `file` that holds `from` changed to `to`.
class DamagedCopy {
public:
    DamagedCopy(const std::string& name, const std::string& file, const std::string& from, const std::string& to)
        : folder_(fs::path(::testing::TempDir()) / ("damaged-" + name + "-" + std::to_string(getpid()))) {
        fs::remove_all(folder_);
        fs::copy(fs::path(COURSE_SOURCE_DIR) / "course", folder_, fs::copy_options::recursive);
        std::ifstream in(folder_ / file);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        std::string content = text.str();
        const std::size_t at = content.find(from);
        found_ = at != std::string::npos;
        if (found_) content.replace(at, from.size(), to);
        std::ofstream(folder_ / file) << content;
    }
    ~DamagedCopy() { fs::remove_all(folder_); }
    bool damaged() const { return found_; }
    std::string folder() const { return folder_.string(); }

private:
    fs::path folder_;
    bool found_ = false;
};

TEST(DamagedCourse, TheSimulatorsCheckAndTheCourseNameTheSameProblem) {
    struct Case {
        const char* name;
        const char* file;
        const char* from;
        const char* to;
        const char* problem;
        bool runRefused;  // a simulated run ends before its script, rather than running on what reads
    };
    const Case cases[] = {
        {"narration-cell", "generated/narration.tsv", "mysound\t5\ts5\t332\t", "mysound\t5\ts5\t33x\t",
         "generated/narration.tsv:9: cueframe: \"33x\" is not a whole number", true},
        {"lesson-cell", "tables/sentences.tsv", "\n5\t1\t", "\n5\tone\t",
         "tables/sentences.tsv:8: lesson: \"one\" is not a whole number", false},
        {"sentence-order", "tables/sentences.tsv", "\n5\t1\t", "\n6\t1\t",
         "tables/sentences.tsv:8: sentence 6 where sentence 5 comes next", false},
        {"missing-speaker", "tables/sentences.tsv", "\n5\t1\t\"l1John \"", "\n5\t1\tl1Jon",
         "conversation needs label \"l1Jon\" on `persons`", false},
        {"root-with-behaviour", "package.course", "\nroot root\n", "\nroot txtcon\n",
         "the root `txtcon` is a symbol the course also drives elsewhere", true},
        {"pronunciation-phone", "tables/pronunciations.tsv", "\nravy\tR EY V IY\n", "\nravy\tR EY Q IY\n",
         "tables/pronunciations.tsv:8: phones: \"Q\" is not one of the recogniser's phones", false},
        {"pronunciation-spelling", "tables/pronunciations.tsv", "\nravy\tR EY V IY\n", "\nRavy\tR EY V IY\n",
         "tables/pronunciations.tsv:8: word: \"Ravy\" is not spelt as the recogniser's dictionary spells words",
         false},
        {"lessons-short", "tables/lessons.tsv", "\n10\tLesson 10: I don't feel well\tSay how you feel and give advice",
         "",
         "tables/lessons.tsv: has 9 rows but the sentences have 10 lessons", false},
        {"lessons-blank-title", "tables/lessons.tsv", "\n8\tLesson 8: After school\t", "\n8\t\t",
         "tables/lessons.tsv:10: title: empty; every lesson shows one", false},
        {"lessons-order", "tables/lessons.tsv", "\n8\tLesson 8: After school\t", "\n9\tLesson 8: After school\t",
         "tables/lessons.tsv:10: lesson 9 where lesson 8 comes next", false},
    };
    const std::string binaries = COURSE_BINARY_DIR;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const DamagedCopy copy(k.name, k.file, k.from, k.to);
        ASSERT_TRUE(copy.damaged()) << "the package no longer holds the line the case damages";
        const Result check = run(binaries + "/tools/course-sim/course-sim --check --content " + copy.folder());
        EXPECT_EQ(check.status, 1);
        EXPECT_NE(check.output.find(k.problem), std::string::npos) << check.output;
        const Result course =
            run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + binaries + "/tools/course/course --content " + copy.folder());
        EXPECT_EQ(course.status, 1);
        EXPECT_NE(course.output.find(k.problem), std::string::npos) << course.output;
        const Result simulated = run(binaries + "/tools/course-sim/course-sim --content " + copy.folder());
        EXPECT_EQ(simulated.status, k.runRefused ? 1 : 0) << simulated.output;
        if (k.runRefused) {
            EXPECT_NE(simulated.output.find(k.problem), std::string::npos) << simulated.output;
        }
    }
}

}  // namespace
