// The outline of a vector primitive as moves, lines, cubic curves and closes in the drawing's
// own coordinates; drawing, bounds and hit testing all read this one outline.
#pragma once

#include <array>
#include <unordered_map>
#include <vector>

#include "render/painter.h"
#include "stage/symbol.h"

namespace render {

struct Outline {
    enum class Op : unsigned char { Move, Line, Curve, Close };
    struct Segment {
        Op op = Op::Move;
        std::array<double, 6> p{};  // Move, Line: x y; Curve: x1 y1 x2 y2 x y
    };

    std::vector<Segment> segments;
    // Bounds of every point, control points included, so they hold the whole outline.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double x1, double y1, double x2, double y2, double x, double y);
    void close();
    bool empty() const { return segments.empty(); }

private:
    void include(double x, double y);
    bool bounded_ = false;
};

// A path's outline is its data as the content layer reads it; malformed data (possible only in
// symbols built in code, since the loader refuses it) draws the commands before the fault.
Outline outlineOf(const stage::Primitive& primitive);

// The outline of the ellipse inscribed in a box: four cubic quarter arcs.
Outline ellipseOutline(double x, double y, double w, double h);

// Replaces the painter's current path with the outline.
void traceOutline(Painter& painter, const Outline& outline);

// Outlines of primitives, built once: primitives are immutable and stay where they are.
class OutlineCache {
public:
    const Outline& of(const stage::Primitive& primitive);

private:
    std::unordered_map<const stage::Primitive*, Outline> outlines_;
};

}  // namespace render
