// Each fault of a package gives exactly one message naming the file, the line and the thing;
// several faults give all their messages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "temp_package.h"

namespace {

namespace fs = std::filesystem;
using content_test::loadProblems;
using content_test::TempFolder;

const char* const kCourse =
    "course-package 1.0\n"
    "root root\n"
    "include scene/root.scene\n"
    "table words tables/words.tsv\n"
    "table late tables/late.tsv\n"
    "sound chime sounds/chime.wav\n";

// A package around `scene`; `courseExtra` is appended to package.course, `course` replaces it.
struct Case {
    // Names the case in the output of a failed check and has no part in the package.
    const char* fault;
    std::string scene;
    std::string expected;
    // The last two fields may be left out, so a scene case gives only three values. A case that
    // sets `course` must pass an empty `courseExtra` before it, because the values are matched by
    // position.
    std::string courseExtra = "";
    std::string course = "";
};

// Writes the same set of files for each case, whether or not its package.course names them, so a
// case only has to supply the part that is at fault.
void writePackage(const TempFolder& folder, const Case& c) {
    // A non-empty `course` replaces the standard text completely, and `courseExtra` is then not
    // used.
    folder.write("package.course", c.course.empty() ? kCourse + c.courseExtra : c.course);
    folder.write("scene/root.scene", c.scene);
    // Two rows of data, with a `frame` and a `word` column, used by the cases on labels and texts.
    folder.write("tables/words.tsv", "frame\tword\n1\thello\n2\tworld\n");
    folder.write("tables/late.tsv", "frame\tword\n1\tearly\n99\tlate\n");
    // The last row is one cell short. The standard course does not declare this table, so the
    // fault shows only in the case that adds it.
    folder.write("tables/ragged.tsv", "a\tb\n1\t2\n3\n");
    // Four bytes are enough because loading asks for the file to exist and does not judge its
    // audio. Otherwise each case would report a second problem.
    folder.write("sounds/chime.wav", "RIFF");
}

// A valid symbol for clips to place. Cases append it after their own scene, so it does not move
// the lines that their messages name.
const std::string kShape = "symbol shape drawing\n  rect 0 0 1 1\nend\n";

// Checks that each package gives exactly its expected message. A fault that sets off a second
// complaint fails here, and this is how the cases prove that the loader does not report
// consequences of an error it has already named.
void expectOneProblem(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // A new folder for each case, so no file of an earlier case can hide or cause a problem.
        TempFolder folder;
        writePackage(folder, c);
        // On failure the scene and the added course lines are printed, so the package can be seen
        // without rebuilding it.
        EXPECT_EQ(loadProblems(folder.path()), std::vector<std::string>{c.expected})
            << c.fault << "\n--- scene ---\n"
            << c.scene << "--- package.course extra ---\n"
            << c.courseExtra;
    }
}

// Faults in how symbols open, close and refer to each other, and the place each is reported at.
TEST(LoadProblems, SceneStructure) {
    expectOneProblem({
        {"unknown kind skips its body",
         "symbol root clip\n  child w widget\nend\nsymbol widget gadget\n  rect 0 0 1 1\nend\n",
         "scene/root.scene:4: unknown kind \"gadget\" of symbol `widget`: one of clip, button, drawing, text, slider, "
         "bitmap"},
        {"frames on a drawing", "symbol root clip\nend\nsymbol d drawing frames=3\nend\n",
         "scene/root.scene:3: only a clip has `frames`; symbol `d` is a drawing"},
        {"bad frame count", "symbol root clip frames=0\nend\n",
         "scene/root.scene:1: frames of symbol `root` must be a whole number from 1 to 1000000, not \"0\""},
        {"duplicate symbol", "symbol root clip\nend\n\nsymbol root clip\nend\n",
         "scene/root.scene:4: symbol `root` is already defined at scene/root.scene:1"},
        {"bad symbol name", "symbol root clip\nend\nsymbol a/b clip\nend\n",
         "scene/root.scene:3: the symbol \"a/b\" is not a name (letters, digits, _ - .)"},
        {"missing end", "symbol root clip\n  label 1 \"a\"\n", "scene/root.scene:1: symbol `root` has no `end`"},
        {"symbol inside symbol", "symbol root clip\nsymbol other clip\nend\n",
         "scene/root.scene:2: symbol `root` (line 1) has no `end` before this `symbol`"},
        {"end with no symbol", "symbol root clip\nend\nend\n", "scene/root.scene:3: `end` with no open symbol"},
        {"statement outside a symbol", "label 1 \"a\"\nsymbol root clip\nend\n",
         "scene/root.scene:1: expected `symbol NAME KIND`, not `label`"},
        {"misplaced statement", "symbol root clip\n  rect 0 0 1 1\nend\n",
         "scene/root.scene:2: `rect` does not belong in clip `root`"},
        {"unknown statement", "symbol root clip\n  jump 3\nend\n",
         "scene/root.scene:2: unknown statement `jump` in clip `root`"},
        {"lexing error names the statement", "symbol root clip\n  label 1 \"a\\q\"\nend\n",
         "scene/root.scene:2: `label`: unknown escape \\q in a quoted string"},
        {"root that is not a clip", "symbol root drawing\nend\n",
         "package.course:2: root symbol `root` must be a clip"},
        {"missing root", "symbol main clip\nend\n", "package.course:2: unknown root symbol \"root\""},
        {"unknown symbol", "symbol root clip\n  child a ghost\nend\n", "scene/root.scene:2: unknown symbol \"ghost\""},
        {"a symbol containing itself",
         "symbol root clip\n  child a loop\nend\nsymbol loop clip\n  child b inner\nend\nsymbol inner clip\n  place "
         "loop\nend\n",
         "scene/root.scene:8: symbol `loop` contains itself: loop > inner > loop"},
    });
}

// Faults of statements inside a clip: frames, labels, children, keys, tables and sounds.
TEST(LoadProblems, ClipBodies) {
    expectOneProblem({
        {"label past the last frame", "symbol root clip frames=4\n  label 5 \"x\"\nend\n",
         "scene/root.scene:2: frame 5 is past the last frame, 4"},
        {"label on frame 0", "symbol root clip frames=4\n  label 0 \"x\"\nend\n",
         "scene/root.scene:2: a frame must be a whole number from 1, not \"0\""},
        {"empty label", "symbol root clip\n  label 1 \"\"\nend\n", "scene/root.scene:2: a label needs a name"},
        {"two labels on one frame",
         "symbol root clip frames=4\n  label 2 \"a\"\n  label 3 \"b\"\n  label 2 \"c\"\nend\n",
         "scene/root.scene:4: frame 2 of `root` already carries label \"a\" (scene/root.scene:2)"},
        {"missing words", "symbol root clip\n  child a\nend\n" + kShape,
         "scene/root.scene:2: `child` needs more words: child INSTANCE SYMBOL [frames=A-B] [x= y= sx= sy= r= alpha=] "
         "[hand] [pass]"},
        {"unexpected word", "symbol root clip\n  child a shape bold\nend\n" + kShape,
         "scene/root.scene:2: unexpected \"bold\" in `child`: child INSTANCE SYMBOL [frames=A-B] [x= y= sx= sy= r= "
         "alpha=] [hand] [pass]"},
        {"unknown attribute", "symbol root clip\n  place shape zoom=2\nend\n" + kShape,
         "scene/root.scene:2: `place` has no attribute `zoom`: place SYMBOL [frames=A-B] [x= y= sx= sy= r= alpha=] "
         "[pass]"},
        {"attribute twice", "symbol root clip\n  child a shape x=1 x=2\nend\n" + kShape,
         "scene/root.scene:2: attribute `x` is given twice"},
        {"child past the last frame", "symbol root clip frames=4\n  child a shape frames=2-9\nend\n" + kShape,
         "scene/root.scene:2: frames 2-9 run past the last frame, 4"},
        {"backwards span", "symbol root clip frames=4\n  child a shape frames=3-2\nend\n" + kShape,
         "scene/root.scene:2: frames must be A-B or A with 1 <= A <= B, not \"3-2\""},
        {"alpha out of range", "symbol root clip\n  child a shape alpha=2\nend\n" + kShape,
         "scene/root.scene:2: `alpha` must be 0 to 1, not 2"},
        {"not a number", "symbol root clip\n  child a shape x=left\nend\n" + kShape,
         "scene/root.scene:2: `x` must be a number, not \"left\""},
        {"one instance twice on a frame",
         "symbol root clip frames=9\n  child a shape frames=1-3\n  child a shape frames=5-9\n  child a shape "
         "frames=3-4\nend\n" +
             kShape,
         "scene/root.scene:4: instance `a` of `root` already stands on frames 1-3 (scene/root.scene:2)"},
        {"key with no child", "symbol root clip\n  key 1 x=2\nend\n",
         "scene/root.scene:2: `key` must follow a `child` or `place`, or another `key`"},
        {"key after another statement",
         "symbol root clip frames=3\n  child a shape\n  label 1 \"x\"\n  key 2 x=2\nend\n" + kShape,
         "scene/root.scene:4: `key` must follow a `child` or `place`, or another `key`"},
        {"key outside the child's frames",
         "symbol root clip frames=9\n  child a shape frames=2-4\n  key 6 x=1\nend\n" + kShape,
         "scene/root.scene:3: key frame 6 is outside the child's frames 2-4"},
        {"keys that do not rise",
         "symbol root clip frames=9\n  child a shape\n  key 5 x=1\n  key 3 x=2\nend\n" + kShape,
         "scene/root.scene:4: key frames must rise: frame 3 is not after frame 5"},
        {"unknown table", "symbol root clip\n  labels nothing frame word\nend\n",
         "scene/root.scene:2: unknown table \"nothing\""},
        {"unknown column", "symbol root clip frames=2\n  labels words frame name\nend\n",
         "scene/root.scene:2: table \"words\" has no column \"name\""},
        {"table label past the last frame", "symbol root clip frames=4\n  labels late frame word\nend\n",
         "tables/late.tsv:3: frame: frame 99 for label \"late\" is not one of the frames 1-4 of `root`"},
        {"texts that do not fit", "symbol root clip frames=3\n  texts line words word frames=3\nend\n",
         "scene/root.scene:2: table \"words\" has 2 rows; frames 3 of `root` hold only 1"},
        {"unknown sound", "symbol root clip\n  sound 1 boom\nend\n", "scene/root.scene:2: unknown sound \"boom\""},
        {"overlapping sounds", "symbol root clip frames=9\n  sound 5-9 chime\n  sound 1-5 chime start=1\nend\n",
         "scene/root.scene:2: sound on frames 5-9 overlaps the sound on frames 1-5 (scene/root.scene:3)"},
        {"negative start", "symbol root clip\n  sound 1 chime start=-1\nend\n",
         "scene/root.scene:2: `start` must be at least 0, not -1"},
    });
}

// Faults in the bodies of drawings, texts, sliders and bitmaps.
TEST(LoadProblems, OtherBodies) {
    const std::string root = "symbol root clip\nend\n";
    // A fault in a statement is reported on that statement's line, but a bitmap without `file` has
    // none to point at, so its `symbol` line is named. Characters in path data count from 1 inside
    // the quotes: in `M 1 2 L 3` the `L` is the seventh. A range of 5 to 5 is refused because MIN
    // must be strictly below MAX, and the value 11 is refused against a range of 0 to 10.
    expectOneProblem({
        {"bad colour", root + "symbol d drawing\n  rect 0 0 1 1 fill=#12345\nend\n",
         "scene/root.scene:4: \"#12345\" is not a colour #rrggbb, #rrggbbaa, none or a gradient"},
        {"negative size", root + "symbol d drawing\n  ellipse 0 0 -1 1\nend\n",
         "scene/root.scene:4: W must be at least 0, not -1"},
        {"bad path data", root + "symbol d drawing\n  path \"M 1 2 L 3\"\nend\n",
         "scene/root.scene:4: path data at character 7: L needs 2 numbers, found 1"},
        {"text statement twice", root + "symbol t text\n  string \"a\"\n  string \"b\"\nend\n",
         "scene/root.scene:5: `string` is already given for `t` on line 4"},
        {"bad alignment", root + "symbol t text\n  style align=middle\nend\n",
         "scene/root.scene:4: `align` must be left, center or right, not \"middle\""},
        {"empty range", root + "symbol s slider\n  range 5 5\nend\n",
         "scene/root.scene:4: the range's MIN must be below its MAX"},
        {"value outside the range", root + "symbol s slider\n  range 0 10\n  value 11\nend\n",
         "scene/root.scene:5: the value of slider `s` lies outside its range"},
        {"bitmap with no file", root + "symbol b bitmap\n  size 1 1\nend\n",
         "scene/root.scene:3: bitmap `b` names no `file`"},
        {"missing picture", root + "symbol b bitmap\n  file \"pictures/none.png\"\nend\n",
         "scene/root.scene:4: picture \"pictures/none.png\" does not exist"},
        {"picture outside", root + "symbol b bitmap\n  file \"../x.png\"\nend\n",
         "scene/root.scene:4: path \"../x.png\" leaves the package folder"},
        {"field limit of no characters", root + "symbol t text\n  input limit=0\nend\n",
         "scene/root.scene:4: `limit` must be 1 to 10000, not 0"},
        {"field limit in part characters", root + "symbol t text\n  input limit=2.5\nend\n",
         "scene/root.scene:4: `limit` must be a whole number of characters"},
        {"statement of another kind", root + "symbol s slider\n  string \"a\"\nend\n",
         "scene/root.scene:4: `string` does not belong in slider `s`"},
    });
}

// Faults of package.course itself, each with a scene that is in order.
TEST(LoadProblems, CourseFile) {
    // The scene stays the same and valid, so the one message must come from package.course or from
    // a file it names.
    const std::string root = "symbol root clip\nend\n";
    expectOneProblem({
        {"stage too small", root, "package.course:7: the stage width must be 1 to 100000, not 0", "stage 0 720\n"},
        {"frame rate twice", root, "package.course:8: `frame-rate` is already given on line 7",
         "frame-rate 24\nframe-rate 30\n"},
        {"setting twice", root, "package.course:8: setting \"site\" is already given on line 7",
         "setting site a\nsetting site b\n"},
        {"unknown statement", root, "package.course:7: unknown statement `volume` in package.course", "volume 1\n"},
        {"missing scene file", root, "package.course:7: scene file \"scene/none.scene\" does not exist",
         "include scene/none.scene\n"},
        {"scene included twice", root,
         "package.course:7: scene file \"scene/root.scene\" is already included on line 3",
         "include scene/./root.scene\n"},
        {"absolute path", root,
         "package.course:7: absolute path \"/etc/passwd\" is refused: paths are relative to the package folder",
         "include /etc/passwd\n"},
        {"backslash", root, "package.course:7: path \"scene\\root.scene\" uses \\; paths in a package use /",
         "include \"scene\\\\root.scene\"\n"},
        {"missing sound file", root, "package.course:7: sound file \"sounds/none.wav\" does not exist",
         "sound none sounds/none.wav\n"},
        {"sound twice", root, "package.course:7: sound \"chime\" is already declared on line 6",
         "sound chime sounds/chime.wav\n"},
        {"narration outside its folder", root, "package.course:7: path \"../v.wav\" leaves the narration folder",
         "sound v narration:../v.wav\n"},
        {"ragged table", root, "tables/ragged.tsv:3: the row has 1 cell; table \"ragged\" has 2 columns",
         "table ragged tables/ragged.tsv\n"},
        {"table twice", root, "package.course:7: table \"words\" is already declared on line 4",
         "table words tables/late.tsv\n"},
        {"version as a plain number", root, "package.course:1: the format version must be MAJOR.MINOR, not \"1\"", "",
         "course-package 1\nroot root\n"},
        {"no version first", root,
         "package.course:1: package.course must begin with `course-package MAJOR.MINOR`, not `root`", "",
         "root root\ncourse-package 1.0\n"},
        {"older major", root, "package.course:2: package format 0.9 is older than this program reads (1.0)", "",
         "# an old package\ncourse-package 0.9\n"},
        {"empty package.course", root,
         "package.course: package.course is empty: it must begin with `course-package MAJOR.MINOR`", "", "# nothing\n"},
    });
}

// One load must gather the faults of the course, the statements and the references instead of
// stopping at the first.
TEST(LoadProblems, ReportsEveryProblemInOneLoad) {
    TempFolder folder;
    // The first and third values stay empty because this test compares the messages itself and
    // uses the case only to write the files. The stage has a width of 0 but an acceptable height
    // of 1, so it adds one problem, not two.
    writePackage(folder, Case{"",
                              "symbol root clip frames=2\n  label 3 \"x\"\n  child a ghost\n  jump\nend\nsymbol d "
                              "drawing\n  rect 0 0\nend\n",
                              "", "stage 0 1\n"});
    EXPECT_EQ(loadProblems(folder.path()), (std::vector<std::string>{
                                               "package.course:7: the stage width must be 1 to 100000, not 0",
                                               "scene/root.scene:2: frame 3 is past the last frame, 2",
                                               "scene/root.scene:4: unknown statement `jump` in clip `root`",
                                               "scene/root.scene:7: `rect` needs more words: rect X Y W H [radius=R] "
                                               "[fill=PAINT] [stroke=PAINT] [width=W]",
                                               "scene/root.scene:3: unknown symbol \"ghost\"",
                                           }));
}

// Tells apart a folder that lacks package.course from a path where there is no folder at all.
TEST(LoadProblems, AFolderThatIsNoPackage) {
    TempFolder folder;
    // Nothing has been written, so the folder is there but empty, and the problem is laid to
    // package.course.
    EXPECT_EQ(loadProblems(folder.path()),
              std::vector<std::string>{"package.course: the package has no readable package.course: the file does not "
                                       "exist"});
    // Here the problem is laid to the path itself, since there is no folder in which
    // package.course could be missing.
    EXPECT_EQ(loadProblems(folder.path() / "absent"),
              std::vector<std::string>{(folder.path() / "absent").string() + ": not a package folder"});
}

// A scene file that is a folder is named for what it is.
TEST(LoadProblems, ASceneFileThatIsAFolder) {
    TempFolder folder;
    folder.write("package.course", "course-package 1.0\ninclude scene/root.scene\ninclude scene/folder.scene\n");
    folder.write("scene/root.scene", "symbol root clip\nend\n");
    // Gives the folder a name that looks like a scene file, so only its type on disk can tell it
    // apart.
    fs::create_directories(folder.path() / "scene/folder.scene");
    EXPECT_EQ(loadProblems(folder.path()),
              std::vector<std::string>{"package.course:3: scene file \"scene/folder.scene\" is a folder, not a file"});
}

// A pipe is never opened (the read would wait for a writer for ever). The web build's files
// have no pipes.
TEST(LoadProblems, ASceneFileThatIsAPipeIsNeverOpenedOnTheDesktop) {
    TempFolder folder;
    folder.write("package.course", "course-package 1.0\ninclude scene/root.scene\ninclude scene/pipe.scene\n");
    folder.write("scene/root.scene", "symbol root clip\nend\n");
    // Must succeed before the load, or the test would meet a missing file and a different message.
    // Mode 0600 lets the owner read and write the pipe, so the refusal cannot come from its
    // permissions.
    ASSERT_EQ(mkfifo((folder.path() / "scene/pipe.scene").c_str(), 0600), 0);
    EXPECT_EQ(loadProblems(folder.path()),
              (std::vector<std::string>{"package.course:3: scene file \"scene/pipe.scene\" is not a plain file (a "
                                        "pipe, a device or a socket)"}));
}

// What other editors write: a byte-order mark at the start, and lines that end in a lone CR
// or in CR LF, read as the same statements.
TEST(LoadProblems, ByteOrderMarksAndEveryKindOfLineBreakRead) {
    // Copies each literal into a `std::string`, so that `+` below joins text; two plain literals
    // could not be added.
    for (const std::string breaks : {"\n", "\r\n", "\r"}) {
        // Names the kind of break in a failure message, where the characters themselves could not
        // be seen.
        SCOPED_TRACE(breaks == "\r" ? "CR" : breaks == "\n" ? "LF" : "CR LF");
        TempFolder folder;
        // The three bytes are the UTF-8 byte-order mark. A hex escape in C++ takes in all hex
        // digits that follow it, so the text right after `\xBF` must not begin with 0-9 or a-f;
        // `#` here and `s` below are fine.
        folder.write("package.course", "\xEF\xBB\xBF# a comment" + breaks + "course-package 1.0" + breaks +
                                           "include scene/root.scene" + breaks);
        // The last `end` has no line break after it, so this also checks that a final line is read
        // without one. The label is named "end" like the statement, and its quotes make it a plain
        // name.
        folder.write("scene/root.scene", "\xEF\xBB\xBFsymbol root clip frames=2" + breaks + "  label 2 \"end\"" +
                                             breaks + "end" + breaks + "symbol other clip" + breaks + "end");
        // Comes before the real load so that a failure prints the problems, not just an exception
        // from `loadPackage`.
        EXPECT_EQ(loadProblems(folder.path()), std::vector<std::string>{});
        const content::Package package = content::loadPackage(folder.path());
        // Finding "end" on frame 2 shows that neither a carriage return nor the mark became part
        // of a word.
        EXPECT_EQ(package.root().frameOfLabel("end"), 2);
        // `other` is the last symbol of the file, so its presence shows that the lines were split
        // to the end and not swallowed as one.
        EXPECT_NE(package.symbol("other"), nullptr);
    }
}

}  // namespace
