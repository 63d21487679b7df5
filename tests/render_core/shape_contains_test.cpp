// Whether a point lies in the paint of an outline, as hit testing asks without a graphics
// library: the non-zero fill rule with holes, and strokes with butt ends, mitred corners up to
// the limit and bevelled ones past it.
#include <gtest/gtest.h>

#include "render/shape_contains.h"

namespace render::testing {
namespace {

Outline polyline(std::initializer_list<Point> points, bool closed) {
    Outline out;
    bool first = true;
    for (const Point p : points) {
        if (first)
            out.moveTo(p.x, p.y);
        else
            out.lineTo(p.x, p.y);
        first = false;
    }
    if (closed) out.close();
    return out;
}

struct PointCase {
    Point p;
    bool inside;
    const char* where;
};

TEST(ShapeContains, FillsByTheNonZeroRuleWithHoles) {
    // A square with a square inside it turning the other way: a hole.
    Outline frame = polyline({{0, 0}, {30, 0}, {30, 30}, {0, 30}}, true);
    for (const Outline::Segment& s : polyline({{10, 10}, {10, 20}, {20, 20}, {20, 10}}, true).segments)
        frame.segments.push_back(s);
    // Two squares turning the same way overlap without a hole.
    Outline twice = polyline({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, true);
    for (const Outline::Segment& s : polyline({{10, 10}, {30, 10}, {30, 30}, {10, 30}}, true).segments)
        twice.segments.push_back(s);
    const PointCase framed[] = {
        {{5, 5}, true, "in the frame"},  {{15, 15}, false, "in the hole"}, {{35, 15}, false, "outside"},
        {{0, 15}, true, "on the edge"},  {{10, 15}, true, "on the hole's edge"},
    };
    for (const PointCase& c : framed) EXPECT_EQ(fillContains(frame, c.p), c.inside) << c.where;
    EXPECT_TRUE(fillContains(twice, {15, 15})) << "where the two overlap";
    EXPECT_TRUE(fillContains(polyline({{0, 0}, {10, 0}, {10, 10}}, false), {8, 3})) << "an open path fills closed";
}

TEST(ShapeContains, FollowsCurvesClosely) {
    Outline circle;  // radius 10 about (0, 0), from four quarter curves
    constexpr double k = 5.522847498307936;
    circle.moveTo(10, 0);
    circle.curveTo(10, k, k, 10, 0, 10);
    circle.curveTo(-k, 10, -10, k, -10, 0);
    circle.curveTo(-10, -k, -k, -10, 0, -10);
    circle.curveTo(k, -10, 10, -k, 10, 0);
    circle.close();
    EXPECT_TRUE(fillContains(circle, {7.0, 7.0}));   // 9.90 from the centre
    EXPECT_FALSE(fillContains(circle, {7.1, 7.1}));  // 10.04 from it
    EXPECT_TRUE(strokeContains(circle, 2, {7.7, 7.7}));
    EXPECT_FALSE(strokeContains(circle, 2, {6.3, 6.3}));
}

TEST(ShapeContains, StrokesHaveButtEndsAndMitredCornersUpToTheLimit) {
    const Outline corner = polyline({{0, 0}, {10, 0}, {10, 10}}, false);
    const PointCase square[] = {
        {{5, 0.9}, true, "inside the band"},
        {{5, 1.1}, false, "past the band"},
        {{-0.5, 0}, false, "beyond the butt start"},
        {{0.5, 0.5}, true, "just inside the start"},
        {{10.9, -0.9}, true, "in the mitre of a right angle"},
        {{11.2, -0.5}, false, "past the mitre"},
        {{10, 10.5}, false, "beyond the butt end"},
    };
    for (const PointCase& c : square) EXPECT_EQ(strokeContains(corner, 2, c.p), c.inside) << c.where;

    // A corner of about 11 degrees: its mitre would reach 10 half-widths out, past the limit
    // of 4, so it is bevelled and the tip is bare.
    const Outline sharp = polyline({{0, 0}, {20, 0}, {0, 4}}, false);
    EXPECT_FALSE(strokeContains(sharp, 2, {22, -0.5})) << "where the mitre would be";
    EXPECT_TRUE(strokeContains(sharp, 2, {20.05, -0.2})) << "in the bevel";
    // A closed outline is joined where it closes.
    EXPECT_TRUE(strokeContains(polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true), 2, {-0.9, -0.9}));
    EXPECT_FALSE(strokeContains(polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false), 2, {-0.9, -0.9}));
}

}  // namespace
}  // namespace render::testing
