// The bounds of what a package's root puts on the stage: a chain nested deeper than the
// runtime walks, and a fan-out that doubles at every level, are refused at load with the
// root named; the course package lies well inside both.
#include "content/stage_bounds.h"

#include <gtest/gtest.h>

#include "temp_package.h"

namespace {

using content_test::loadProblems;
using content_test::TempFolder;

// A root over `levels` clips, each holding `children` copies of the next; the last a drawing.
std::string nested(int levels, int children) {
    std::string scene = "symbol root clip\n  place l0\nend\n";
    for (int level = 0; level < levels; ++level) {
        scene += "symbol l" + std::to_string(level) + " clip\n";
        for (int child = 0; child < children; ++child) scene += "  place l" + std::to_string(level + 1) + "\n";
        scene += "end\n";
    }
    return scene + "symbol l" + std::to_string(levels) + " drawing\n  rect 0 0 1 1 fill=#000000\nend\n";
}

TEST(StageBounds, RefusesWhatTheRuntimeCannotHold) {
    struct Case {
        const char* name;
        int levels, children;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"a deep chain", 25000, 1,
         {"scene/root.scene:1: the root nests clips 25002 levels deep (`root` > `l0` > `l1` > `l2` > ...); the course "
          "runs at most 200"}},
        {"a chain just inside", content::kMostNestingLevels - 2, 1, {}},
        {"a doubling fan-out", 30, 2,
         {"scene/root.scene:1: the root puts more than 100000 clips on the stage at once; the course runs at most "
          "that many"}},
        {"a fan-out just inside", 15, 2, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TempFolder folder;
        folder.write("package.course", "course-package 1.0\ninclude scene/root.scene\n");
        folder.write("scene/root.scene", nested(k.levels, k.children));
        EXPECT_EQ(loadProblems(folder.path()), k.problems);
    }
}

TEST(StageBounds, CountsTheClipsOfTheBusiestFrameOnly) {
    TempFolder folder;
    folder.write("package.course", "course-package 1.0\ninclude scene/root.scene\n");
    // Three children in turn, never together: the root and one child at a time.
    folder.write("scene/root.scene",
                 "symbol root clip frames=3\n  place pair frames=1\n  place pair frames=2\n  place pair frames=3\nend\n"
                 "symbol pair clip\n  place dot\n  place dot\nend\n"
                 "symbol dot drawing\n  rect 0 0 1 1 fill=#000000\nend\n");
    const content::StageExtent extent = content::measureStage(content::loadPackage(folder.path()));
    EXPECT_EQ(extent.clips, 4);
    EXPECT_EQ(extent.depth, 3);
}

TEST(StageBounds, TheCoursePackageLiesWellInside) {
    const content::StageExtent extent = content::measureStage(content::loadPackage(COURSE_SOURCE_DIR "/course"));
    EXPECT_LT(extent.depth, content::kMostNestingLevels / 4);
    EXPECT_LT(extent.clips, content::kMostClipsOnStage / 10);
}

}  // namespace
