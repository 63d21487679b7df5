// Path data read into outlines: relative commands, implicit repeats, quadratic curves as
// cubics, bounds, and where malformed data stops.
#include <gtest/gtest.h>

#include <sstream>

#include "render/outline.h"

namespace render {
namespace {

std::string describe(const Outline& outline) {
    std::ostringstream out;
    for (const Outline::Segment& s : outline.segments) {
        switch (s.op) {
        case Outline::Op::Move: out << "M" << s.p[0] << "," << s.p[1] << " "; break;
        case Outline::Op::Line: out << "L" << s.p[0] << "," << s.p[1] << " "; break;
        case Outline::Op::Curve:
            out << "C" << s.p[0] << "," << s.p[1] << "," << s.p[2] << "," << s.p[3] << "," << s.p[4] << "," << s.p[5] << " ";
            break;
        case Outline::Op::Close: out << "Z "; break;
        }
    }
    return out.str();
}

struct ParseCase {
    const char* data;
    const char* expected;
};

TEST(PathData, ResolvesEveryCommandIntoAbsoluteSegments) {
    const ParseCase cases[] = {
        {"M 10 20 L 30 40", "M10,20 L30,40 "},
        {"m 10 20 l 5 5 h 10 v -5 z", "M10,20 L15,25 L25,25 L25,20 Z "},
        {"M 1 2 3 4 5 6", "M1,2 L3,4 L5,6 "},
        {"m 1 2 3 4 5 6", "M1,2 L4,6 L9,12 "},
        {"M 0 0 H 10 V 10 h -5 v -5", "M0,0 L10,0 L10,10 L5,10 L5,5 "},
        {"M 0 0 Q 30 30 60 0", "M0,0 C20,20,40,20,60,0 "},
        {"M 10 10 q 30 30 60 0", "M10,10 C30,30,50,30,70,10 "},
        {"M 0 0 C 1 2 3 4 5 6 c 1 1 2 2 3 3", "M0,0 C1,2,3,4,5,6 C6,7,7,8,8,9 "},
        {"M 5 5 L 9 9 Z l 1 1", "M5,5 L9,9 Z L6,6 "},
        {"M-1-2L.5.5 +3,1e1", "M-1,-2 L0.5,0.5 L3,10 "},
        {"M 0 0 L 5 5 Z 7 7", "M0,0 L5,5 Z "},
        {"M 0 0 L 5", "M0,0 "},
        {"M 0 0 A 1 1 0 0 0 5 5 L 9 9", "M0,0 "},
        {"", ""},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(describe(parsePath(c.data)), c.expected) << c.data;
}

TEST(PathData, BoundsHoldEveryPointOfTheOutline) {
    const Outline outline = parsePath("M 10 10 C 0 50 80 -20 40 30 L 45 35");
    EXPECT_DOUBLE_EQ(outline.minX, 0);
    EXPECT_DOUBLE_EQ(outline.maxX, 80);
    EXPECT_DOUBLE_EQ(outline.minY, -20);
    EXPECT_DOUBLE_EQ(outline.maxY, 50);
}

}  // namespace
}  // namespace render
