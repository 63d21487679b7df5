// Paths a package names stay inside it: refused lexically, and refused again when a symbolic
// link leads out.
#include "content/package_paths.h"

#include <gtest/gtest.h>

#include "temp_package.h"

namespace {

namespace fs = std::filesystem;
using content_test::loadProblems;
using content_test::TempFolder;

TEST(PackagePaths, ChecksPathsAsWritten) {
    TempFolder folder;
    folder.write("scene/a.scene", "");
    struct Case {
        const char* written;
        const char* shown;
        const char* error;  // "" when the path is safe
    };
    const Case cases[] = {
        {"scene/a.scene", "scene/a.scene", ""},
        {"scene/../scene/a.scene", "scene/a.scene", ""},
        {"./scene//a.scene", "scene/a.scene", ""},
        {"scene/missing.scene", "scene/missing.scene", ""},
        {"../a.scene", "../a.scene", "path \"../a.scene\" leaves the package folder"},
        {"scene/../../a.scene", "scene/../../a.scene", "path \"scene/../../a.scene\" leaves the package folder"},
        {"/etc/passwd", "/etc/passwd",
         "absolute path \"/etc/passwd\" is refused: paths are relative to the package folder"},
        {"scene\\a.scene", "scene\\a.scene", "path \"scene\\a.scene\" uses \\; paths in a package use /"},
        {"", "", "empty path"},
        {"scene/..", ".", "path \"scene/..\" names the folder itself"},
    };
    for (const Case& c : cases) {
        content::InsidePath path = content::resolveInside(folder.path(), c.written);
        EXPECT_EQ(path.error, c.error) << "path: " << c.written;
        EXPECT_EQ(path.shown, c.shown) << "path: " << c.written;
        if (*c.error == '\0') {
            EXPECT_EQ(path.file, folder.path() / c.shown) << "path: " << c.written;
        } else {
            EXPECT_TRUE(path.file.empty()) << "path: " << c.written;
        }
    }
}

// A package whose files are symbolic links, some leading out of it.
class LinkedPackage : public testing::Test {
protected:
    void SetUp() override {
        outside_.write("secret.scene", "symbol secret clip\nend\n");
        outside_.write("pictures/p.png", "png");
        package_.write("scene/root.scene", "symbol root clip\nend\n");
        package_.write("pictures/inside.png", "png");
    }
    void course(const std::string& extra) {
        package_.write("package.course", "course-package 1.0\ninclude scene/root.scene\n" + extra);
    }
    TempFolder outside_;
    TempFolder package_;
};

TEST_F(LinkedPackage, RefusesAFileLinkLeadingOut) {
    fs::create_symlink(outside_.path() / "secret.scene", package_.path() / "scene/secret.scene");
    course("include scene/secret.scene\n");
    EXPECT_EQ(
        loadProblems(package_.path()),
        std::vector<std::string>{
            "package.course:3: path \"scene/secret.scene\" leads outside the package folder through a symbolic link"});
}

TEST_F(LinkedPackage, RefusesAFolderLinkLeadingOut) {
    fs::create_directory_symlink(outside_.path() / "pictures", package_.path() / "art");
    package_.write("scene/root.scene", "symbol root clip\nend\nsymbol p bitmap\n  file \"art/p.png\"\nend\n");
    course("");
    EXPECT_EQ(loadProblems(package_.path()),
              std::vector<std::string>{
                  "scene/root.scene:4: path \"art/p.png\" leads outside the package folder through a symbolic link"});
}

TEST_F(LinkedPackage, RefusesAPackageCourseLinkedFromOutside) {
    outside_.write("package.course", "course-package 1.0\ninclude scene/root.scene\n");
    fs::create_symlink(outside_.path() / "package.course", package_.path() / "package.course");
    EXPECT_EQ(
        loadProblems(package_.path()),
        std::vector<std::string>{"package.course: the package has no readable package.course: path \"package.course\" "
                                 "leads outside the package folder through a symbolic link"});
}

TEST_F(LinkedPackage, FollowsLinksThatStayInside) {
    fs::create_directory_symlink(package_.path() / "pictures", package_.path() / "art");
    package_.write("scene/root.scene", "symbol root clip\nend\nsymbol p bitmap\n  file \"art/inside.png\"\nend\n");
    course("");
    EXPECT_EQ(loadProblems(package_.path()), std::vector<std::string>{});
}

TEST_F(LinkedPackage, ANarrationLinkMayNotLeaveTheNarrationFolder) {
    TempFolder narration;
    fs::create_symlink(outside_.path() / "secret.scene", narration.path() / "v.wav");
    course("sound v narration:v.wav\n");
    EXPECT_EQ(loadProblems(package_.path(), {narration.path()}),
              std::vector<std::string>{
                  "package.course:3: path \"v.wav\" leads outside the narration folder through a symbolic link"});
}

}  // namespace
