// Paths a package names stay inside it: refused lexically, and refused again when a symbolic
// link leads out.
#include "content/package_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "temp_package.h"

namespace {

namespace fs = std::filesystem;
using content_test::loadProblems;
using content_test::TempFolder;

// Checks that a path written in a package cannot name anything beyond its folder, first by its
// text and then by where it leads on disk. The first test calls resolveInside directly on a table
// of written paths and compares the error, the form shown and the resulting file. The second
// builds real folders with symbolic links, loads the whole package and compares the list of
// problems, which also fixes the file and line each one is reported at.
TEST(PackagePaths, ChecksPathsAsWritten) {
    TempFolder folder;
    folder.write("scene/a.scene", "");
    struct Case {
        const char* written;
        // The normal form where a path is accepted, so "./scene//a.scene" shows as
        // "scene/a.scene". Refused paths show as written, except "scene/..", which shows as ".".
        const char* shown;
        const char* error;  // "" when the path is safe
    };
    // Steps upward are allowed while they stay inside: in "scene/../../a.scene" the first ".."
    // only cancels "scene" and the second one leaves. A missing file is accepted, since this check
    // does not ask whether it exists.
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
            // A refusal leaves the file empty, so a caller that overlooks the error does not get a
            // usable path.
            EXPECT_TRUE(path.file.empty()) << "path: " << c.written;
        }
    }
}

// Binary mode keeps the picture's bytes unchanged on platforms that translate line ends. A file
// that cannot be opened gives an empty string and no error.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A package whose files are symbolic links, some leading out of it to a folder beside it.
struct LinkedPackage {
    // The files outside are well formed and the picture is the same on both sides, so a refusal
    // can only come from where a link leads. No package.course is written yet, because one case
    // has to put a link in its place.
    LinkedPackage() {
        outside_.write("secret.scene", "symbol secret clip\nend\n");
        const std::string picture = contents(content_test::fixture("minimal") / "pictures/map.png");
        outside_.write("pictures/p.png", picture);
        package_.write("scene/root.scene", "symbol root clip\nend\n");
        package_.write("pictures/inside.png", picture);
    }
    void course(const std::string& extra) {
        package_.write("package.course", "course-package 1.0\ninclude scene/root.scene\n" + extra);
    }
    TempFolder outside_;
    TempFolder package_;
};

// Each case makes its links in a fresh pair of folders, loads the package and lists what the
// loader refuses: every link that leads out of the package (or the narration folder) is
// refused at the line that names it, and a link that stays inside is followed.
TEST(LinkedPackages, RefuseEveryLinkLeadingOutAndFollowLinksInside) {
    struct Case {
        const char* name;
        std::function<void(LinkedPackage& p, const fs::path& narration)> arrange;
        // An empty list means that the package must load without a problem.
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"a file link leading out",
         [](LinkedPackage& p, const fs::path&) {
             fs::create_symlink(p.outside_.path() / "secret.scene", p.package_.path() / "scene/secret.scene");
             p.course("include scene/secret.scene\n");
         },
         {"package.course:3: path \"scene/secret.scene\" leads outside the package folder through a symbolic link"}},
        {"a folder link leading out",
         [](LinkedPackage& p, const fs::path&) {
             fs::create_directory_symlink(p.outside_.path() / "pictures", p.package_.path() / "art");
             // Replaces the scene written by the constructor; the `file` statement is its fourth
             // line, hence "scene/root.scene:4".
             p.package_.write("scene/root.scene", "symbol root clip\nend\nsymbol p bitmap\n  file \"art/p.png\"\nend\n");
             p.course("");
         },
         {"scene/root.scene:4: path \"art/p.png\" leads outside the package folder through a symbolic link"}},
        {"package.course linked from outside",
         [](LinkedPackage& p, const fs::path&) {
             p.outside_.write("package.course", "course-package 1.0\ninclude scene/root.scene\n");
             // course() must not be called in this case: creating the link fails if a
             // package.course already stands there.
             fs::create_symlink(p.outside_.path() / "package.course", p.package_.path() / "package.course");
         },
         {"package.course: the package has no readable package.course: path \"package.course\" leads outside the "
          "package folder through a symbolic link"}},
        {"a link that stays inside",
         [](LinkedPackage& p, const fs::path&) {
             fs::create_directory_symlink(p.package_.path() / "pictures", p.package_.path() / "art");
             p.package_.write("scene/root.scene",
                              "symbol root clip\nend\nsymbol p bitmap\n  file \"art/inside.png\"\nend\n");
             p.course("");
         },
         {}},
        {"a narration link leaving the narration folder",
         [](LinkedPackage& p, const fs::path& narration) {
             // The narration folder has a boundary of its own, and the message names the path
             // without its "narration:" prefix.
             fs::create_symlink(p.outside_.path() / "secret.scene", narration / "v.wav");
             p.course("sound v narration:v.wav\n");
         },
         {"package.course:3: path \"v.wav\" leads outside the narration folder through a symbolic link"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Built anew for each case, so links made by one cannot affect the next.
        LinkedPackage folders;
        TempFolder narration;
        k.arrange(folders, narration.path());
        EXPECT_EQ(loadProblems(folders.package_.path(), {narration.path()}), k.problems);
    }
}

}  // namespace
