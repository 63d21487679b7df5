// Outlines of paths: the segments of their data replayed, bounds, and malformed data built in
// code drawing what comes before its fault.
#include <gtest/gtest.h>

#include <sstream>

#include "render/outline.h"

namespace render {
namespace {

// Each test builds a path primitive with pathOf, turns it into an Outline with outlineOf, and
// checks either the segments or the bounds. Segments are compared as one string: a letter for the
// operation, then its coordinates. A space follows each segment, the last included, so non-empty
// expected strings end in a space.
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

stage::Primitive pathOf(const char* data) {
    stage::Primitive path;
    path.kind = stage::Primitive::Kind::Path;
    path.path = data;
    return path;
}

TEST(PathOutline, ReplaysThePathDataAndStopsAtAFault) {
    struct Case {
        const char* data;
        const char* expected;
    };
    // Relative commands come out absolute and quadratics as cubics. From 60,10, "q 0 30 -30 30"
    // has its control at 60,40 and its end at 30,40; the cubic's controls lie two thirds of the
    // way towards 60,40, at 60,30 and 50,40.
    const Case cases[] = {
        {"m 10 10 h 50 q 0 30 -30 30 C 0 0 1 1 2 2 z", "M10,10 L60,10 C60,30,50,40,30,40 C0,0,1,1,2,2 Z "},
        {"M 0 0 L 5 5 Z 7 7", "M0,0 L5,5 Z "},
        {"M 0 0 L 1 1 2", "M0,0 L1,1 "},
        {"L 5 5", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(outlineOf(pathOf(c.data))), c.expected) << c.data;
}

TEST(PathOutline, BoundsHoldEveryPointOfTheOutline) {
    // The expected bounds take in the curve's control points: 0, 80, -20 and 50 come from them
    // alone, though the curve does not reach that far.
    const Outline outline = outlineOf(pathOf("M 10 10 C 0 50 80 -20 40 30 L 45 35"));
    EXPECT_DOUBLE_EQ(outline.minX, 0);
    EXPECT_DOUBLE_EQ(outline.maxX, 80);
    EXPECT_DOUBLE_EQ(outline.minY, -20);
    EXPECT_DOUBLE_EQ(outline.maxY, 50);
}

}  // namespace
}  // namespace render
