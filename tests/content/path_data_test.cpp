// Path data read into absolute segments: every command, absolute and relative, repeats, quadratic
// curves as cubics, the faults that stop reading and the loader's report of them.
#include "content/path_data.h"

#include <gtest/gtest.h>

#include <sstream>

#include "temp_package.h"

namespace {

// Checks the path data parser on its own and through the package loader. Parsed segments are
// flattened into one line of text, so a table row can hold the input beside its expected result.
// One table covers data that is accepted, the other the faults, each with the segments read before
// it. The fixture at the end writes a small package around a path line and checks that the loader
// keeps the text and puts the scene line in front of a fault.
std::string describe(const std::vector<content::PathSegment>& segments) {
    using Op = content::PathSegment::Op;
    // The stream prints six significant digits, which hides tiny rounding in the converted curves.
    // Each segment ends in a blank, so the expected strings do too.
    std::ostringstream out;
    for (const content::PathSegment& s : segments) {
        switch (s.op) {
            case Op::Move:
                out << "M" << s.p[0] << "," << s.p[1] << " ";
                break;
            case Op::Line:
                out << "L" << s.p[0] << "," << s.p[1] << " ";
                break;
            // Two control points and then the end point. Quadratic curves arrive here as well,
            // already turned into cubics.
            case Op::Cubic:
                out << "C" << s.p[0] << "," << s.p[1] << "," << s.p[2] << "," << s.p[3] << "," << s.p[4] << ","
                    << s.p[5] << " ";
                break;
            case Op::Close:
                out << "Z ";
                break;
        }
    }
    return out.str();
}

TEST(PathData, ResolvesEveryCommandIntoAbsoluteSegments) {
    struct Case {
        const char* data;
        const char* segments;
    };
    // A quadratic's control points move two thirds of the way from each end to its own control
    // point: for 0,0 to 60,0 by way of 30,30 that gives 20,20 and 40,20. Further pairs after M or
    // m are lines. Z returns to the start of the subpath, so "l 1 1" after closing at 5,5 ends at
    // 6,6. A sign or a second decimal point starts a new number, as in "M1.5.5L-2.5e-1-1E+1".
    const Case cases[] = {
        {"M 10 20 L 30 40", "M10,20 L30,40 "},
        {"m 10 20 l 5 5 h 10 v -5 z", "M10,20 L15,25 L25,25 L25,20 Z "},
        {"M 1 2 3 4 5 6", "M1,2 L3,4 L5,6 "},
        {"m 1 2 3 4 5 6", "M1,2 L4,6 L9,12 "},
        {"M 0 0 H 10 V 10 h -5 v -5", "M0,0 L10,0 L10,10 L5,10 L5,5 "},
        {"M 0 0 H 10 20 v 5 5", "M0,0 L10,0 L20,0 L20,5 L20,10 "},
        {"M 0 0 Q 30 30 60 0", "M0,0 C20,20,40,20,60,0 "},
        {"M 10 10 q 30 30 60 0", "M10,10 C30,30,50,30,70,10 "},
        {"M 0 0 q 30 30 60 0 30 30 60 0", "M0,0 C20,20,40,20,60,0 C80,20,100,20,120,0 "},
        {"M 0 0 C 1 2 3 4 5 6 c 1 1 2 2 3 3", "M0,0 C1,2,3,4,5,6 C6,7,7,8,8,9 "},
        {"M 5 5 L 9 9 Z l 1 1", "M5,5 L9,9 Z L6,6 "},
        {"M 5 5 L 9 9 z m 1 1 h 2 Z", "M5,5 L9,9 Z M6,6 L8,6 Z "},
        {"M-1-2L.5.5 +3,1e1", "M-1,-2 L0.5,0.5 L3,10 "},
        {"M1.5.5L-2.5e-1-1E+1 7.e1,0", "M1.5,0.5 L-0.25,-10 L70,0 "},
        {"M\t1 ,2,\t3  4 ", "M1,2 L3,4 "},
    };
    for (const Case& c : cases) {
        const content::PathData path = content::parsePathData(c.data);
        EXPECT_EQ(path.error, "") << "data: " << c.data;
        EXPECT_EQ(describe(path.segments), c.segments) << "data: " << c.data;
    }
}

TEST(PathData, NamesTheFirstFaultAndKeepsWhatCameBefore) {
    struct Case {
        const char* data;
        const char* error;
        // Complete segments only: "M 0 0 L 1 1 2" keeps the line to 1,1 and drops the lone 2.
        const char* kept;
    };
    // Characters count from 1. Too few numbers are reported at the command letter, but at the
    // start of the incomplete group once the command is repeating: 7 for "M 1 1 L 2" and 13 for "M
    // 0 0 L 1 1 2". An unreadable number is reported where it stands.
    const Case cases[] = {
        {"", "path data is empty", ""},
        {" ,\t", "path data is empty", ""},
        {"L 1 1", "path data at character 1: the path must begin with M or m, not \"L\"", ""},
        {"  10 10", "path data at character 3: the path must begin with M or m, not \"10\"", ""},
        {"M 1 1 L", "path data at character 7: L needs 2 numbers, found none", "M1,1 "},
        {"M 1 1 L 2", "path data at character 7: L needs 2 numbers, found 1", "M1,1 "},
        {"M 1 1 c 1 2 3 4 5 Z", "path data at character 7: c needs 6 numbers, found 5", "M1,1 "},
        {"M 1 1 Q 1 2 3 L 4 4", "path data at character 7: Q needs 4 numbers, found 3", "M1,1 "},
        {"M 0 0 L 1 1 2", "path data at character 13: L needs 2 numbers, found 1", "M0,0 L1,1 "},
        {"M 0 0 1", "path data at character 7: M needs 2 numbers, found 1", "M0,0 "},
        {"M 1 #", "path data at character 5: \"#\" is not a number", ""},
        {"M 1 1 L 2 -", "path data at character 11: \"-\" is not a number", "M1,1 "},
        {"M 1 1 L 1000 oops", "path data at character 14: \"oops\" is not a number", "M1,1 "},
        {"M 1e 2", "path data at character 3: \"1e\" is not a number", ""},
        {"M -inf 0", "path data at character 3: \"-inf\" is not a number", ""},
        {"M 1e999 0", "path data at character 3: \"1e999\" is out of range", ""},
        {"M 0 0 A 1 1 0 0 0 5 5",
         "path data at character 7: \"A\" is not a path command: M L H V C Q Z, in lower case for relative", "M0,0 "},
        {"M 0 0 L 5 5 Z 7 7", "path data at character 15: Z takes no numbers", "M0,0 L5,5 Z "},
        {"M 0 0 # 1", "path data at character 7: \"#\" is not a number or a path command", "M0,0 "},
    };
    for (const Case& c : cases) {
        const content::PathData path = content::parsePathData(c.data);
        EXPECT_EQ(path.error, c.error) << "data: " << c.data;
        EXPECT_EQ(describe(path.segments), c.kept) << "data: " << c.data;
    }
}

// The loader reads path data with the same parser: relative commands load, and a fault is
// reported at its scene line with the character it stands at.
class PathDataInPackage : public testing::Test {
protected:
    std::vector<std::string> loadDrawing(const std::string& pathLine) {
        folder_.write("package.course", "course-package 1.0\nroot root\ninclude scene/root.scene\n");
        folder_.write("scene/root.scene", "symbol root clip\n  place d\nend\nsymbol d drawing\n" + pathLine + "\nend\n");
        return content_test::loadProblems(folder_.path());
    }

    // A member and not a local, so the files are still there when a test loads the package again
    // after loadDrawing.
    content_test::TempFolder folder_;
};

TEST_F(PathDataInPackage, LoadsRelativeCommandsAndRepeats) {
    const char* data = "m 10 10 h 50 v 50 q -25 25 -50 0 z M 0 0 5 5";
    ASSERT_EQ(loadDrawing(std::string("  path \"") + data + "\" fill=#ff0000"), std::vector<std::string>{});
    const content::Package package = content::loadPackage(folder_.path());
    const stage::Symbol* drawing = package.symbol("d");
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(drawing->primitives.size(), 1u);
    // The text is kept as written, relative letters included, so whoever draws it has to resolve
    // the commands again.
    EXPECT_EQ(drawing->primitives[0].path, data);
}

TEST_F(PathDataInPackage, ReportsTheFaultAtItsLineAndCharacter) {
    EXPECT_EQ(loadDrawing("  rect 0 0 1 1\n  path \"M 0 0 L 5 5 Z 7 7\" stroke=#000000"),
              std::vector<std::string>{"scene/root.scene:6: path data at character 15: Z takes no numbers"});
    EXPECT_EQ(loadDrawing("  path \"M 0 0 l 5\""),
              std::vector<std::string>{"scene/root.scene:5: path data at character 7: l needs 2 numbers, found 1"});
}

}  // namespace
