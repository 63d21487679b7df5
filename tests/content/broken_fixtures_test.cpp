// The broken fixture packages: each is refused with exactly one message that names its file
// and line, and nothing outside a package is read.
#include <gtest/gtest.h>

#include "content/contract.h"
#include "temp_package.h"

namespace {

using content_test::fixture;
using content_test::loadProblems;

// Loads packages that carry one fault apiece and compares the whole list of problems with a single
// expected text, so an extra message fails as surely as a wrong one. The last test differs: its
// package loads, and the fault appears only when it is checked against a contract.
TEST(BrokenFixtures, EachGivesOneClearMessage) {
    struct Case {
        const char* folder;
        const char* expected;
    };
    const Case cases[] = {
        {"broken/syntax", "scene/root.scene:3: `label`: unterminated quoted string (opened at column 11)"},
        {"broken/unknown-symbol", "scene/root.scene:3: unknown symbol \"lidd\""},
        {"broken/outside-include", "package.course:4: path \"../outside.scene\" leaves the package folder"},
        {"broken/outside-table", "package.course:4: path \"tables/../../outside.tsv\" leaves the package folder"},
        {"broken/newer-major", "package.course:1: package format 2.0 is newer than this program reads (1.0)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(loadProblems(fixture(c.folder)), std::vector<std::string>{c.expected}) << "fixture " << c.folder;
    }
}

// If the targets were absent, a refusal could just mean a file not found. From its package folder,
// "../outside.scene" leads to broken/outside.scene.
TEST(BrokenFixtures, TheEscapeTargetsExistSoTheRefusalIsNotByAccident) {
    EXPECT_TRUE(std::filesystem::exists(fixture("broken/outside.scene")));
    EXPECT_TRUE(std::filesystem::exists(fixture("broken/outside.tsv")));
}

TEST(BrokenFixtures, AMissingLabelIsAContractViolation) {
    content::Package package = content::loadPackage(fixture("broken/missing-label"));
    content::Contract lessons("lessons");
    lessons.child("voc").onFrames(1, 1);
    // Only "textls7" may be reported, so the frames and the other two labels must be met.
    lessons.frames("voc", 20).label("voc", "textls1").label("voc", "textls2").label("voc", "textls7");
    auto problems = content::checkContracts(package, {lessons});
    ASSERT_EQ(problems.size(), 1u) << content::formatProblems(problems);
    EXPECT_EQ(problems[0].describe(),
              "scene/root.scene:5: lessons needs label \"textls7\" on `voc` (symbol `vocabulary`)");
}

}  // namespace
