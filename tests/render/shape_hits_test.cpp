// Hit testing decides by the shape's own fill and stroke without cairo; for every drawn shape
// of the course it answers as cairo's own fill and stroke tests do, everywhere but within a
// fifth of a unit of an edge (where cairo's coarser flattening and fixed point decide).
#include <gtest/gtest.h>

#include <cairo.h>

#include <random>

#include "content/load_package.h"
#include "render/cairo/owned.h"
#include "render/outline.h"
#include "render/shape_contains.h"

namespace render::testing {
namespace {

// Random points around each shape of the course are put to two judges: ours, which uses
// fillContains and strokeContains, and Probe, which replays the same outline into cairo and asks
// it. Both try the fill first and then the stroke, and both skip a part that has no paint, so a
// disagreement comes from geometry alone. One is accepted only close to an edge, and only rarely.
struct Probe {
    // One pixel is enough, since nothing is painted: cairo's fill and stroke tests look at the
    // path and ignore the surface's size. The surface must stay declared before the context, which
    // is created from it.
    Owned<cairo_surface_t> surface{cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)};
    Owned<cairo_t> cr{cairo_create(surface.get())};

    bool contains(const stage::Primitive& primitive, const Outline& outline, Point p) {
        cairo_t* c = cr.get();
        // The context is reused for every point, so the path of the call before has to be dropped
        // or its segments would count too.
        cairo_new_path(c);
        for (const Outline::Segment& s : outline.segments) {
            switch (s.op) {
            case Outline::Op::Move: cairo_move_to(c, s.p[0], s.p[1]); break;
            case Outline::Op::Line: cairo_line_to(c, s.p[0], s.p[1]); break;
            case Outline::Op::Curve: cairo_curve_to(c, s.p[0], s.p[1], s.p[2], s.p[3], s.p[4], s.p[5]); break;
            case Outline::Op::Close: cairo_close_path(c); break;
            }
        }
        // Asking about the fill leaves the path in place, so the stroke test below can use it
        // again.
        if (primitive.fill.kind != stage::Paint::Kind::None && cairo_in_fill(c, p.x, p.y)) return true;
        if (primitive.stroke.kind == stage::Paint::Kind::None || primitive.strokeWidth <= 0) return false;
        cairo_set_line_width(c, primitive.strokeWidth);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_MITER);
        cairo_set_miter_limit(c, kMiterLimit);
        return cairo_in_stroke(c, p.x, p.y);
    }
};

bool ours(const stage::Primitive& primitive, const Outline& outline, Point p) {
    if (primitive.fill.kind != stage::Paint::Kind::None && fillContains(outline, p)) return true;
    if (primitive.stroke.kind == stage::Paint::Kind::None || primitive.strokeWidth <= 0) return false;
    return strokeContains(outline, primitive.strokeWidth, p);
}

TEST(ShapeHits, AgreeWithCairoOnEveryShapeOfTheCourse) {
    const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    Probe cairo;
    std::mt19937 random(5);
    int shapes = 0, agreed = 0;
    for (const stage::Symbol& symbol : package.symbols) {
        for (const stage::Primitive& primitive : symbol.primitives) {
            const Outline outline = outlineOf(primitive);
            if (outline.empty()) continue;
            ++shapes;
            // A mitred corner reaches at most half the stroke's width times the miter limit from
            // its vertex. The 2 units more give points outside the shape, and keep the range from
            // being empty for a flat shape without a stroke.
            const double reach = primitive.strokeWidth * kMiterLimit / 2 + 2;
            std::uniform_real_distribution<double> x(outline.minX - reach, outline.maxX + reach);
            std::uniform_real_distribution<double> y(outline.minY - reach, outline.maxY + reach);
            for (int i = 0; i < 40; ++i) {
                const Point p{x(random), y(random)};
                const bool answer = ours(primitive, outline, p);
                if (answer == cairo.contains(primitive, outline, p)) {
                    ++agreed;
                    continue;
                }
                bool nearEdge = false;
                // An edge is near if our own answer changes a fifth of a unit to the left, right,
                // above or below.
                for (const Point d : {Point{0.2, 0}, Point{-0.2, 0}, Point{0, 0.2}, Point{0, -0.2}})
                    nearEdge = nearEdge || ours(primitive, outline, {p.x + d.x, p.y + d.y}) != answer;
                EXPECT_TRUE(nearEdge) << symbol.name << " at " << p.x << "," << p.y << ": cairo says " << !answer;
            }
        }
    }
    EXPECT_GT(shapes, 500);
    // This bounds how often the edge allowance is used: with 40 points a shape, 1000 shapes give
    // 40000 points, of which more than 39000 must agree outright.
    EXPECT_GT(agreed, shapes * 39);
}

}  // namespace
}  // namespace render::testing
