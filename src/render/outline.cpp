// Outlines of rectangles (with rounded corners), ellipses and paths, and their tracing into
// a painter's path.
#include "render/outline.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "content/path_data.h"
#include "render/painter.h"

namespace render {

namespace {

// Control-point distance of a cubic Bézier quarter circle of radius 1.
constexpr double kQuarterArc = 0.5522847498307936;

// Expects w and h not to be negative, since std::clamp needs its upper limit at or above 0;
// outlineOf sees to that. A radius over half the shorter side is cut down to it, so a 10 by 4 box
// with radius 3 gets radius 2.
void addRect(Outline& out, double x, double y, double w, double h, double radius) {
    radius = std::clamp(radius, 0.0, std::min(w, h) / 2);
    if (radius == 0) {
        out.moveTo(x, y);
        out.lineTo(x + w, y);
        out.lineTo(x + w, y + h);
        out.lineTo(x, y + h);
        out.close();
        return;
    }
    // Distance from the box's corner to each control point, the rest of the radius after the
    // quarter-arc length: about 4.48 for a radius of 10.
    const double k = radius * (1 - kQuarterArc);
    const double right = x + w, bottom = y + h;
    // Starts after the top left corner and runs along the top first, the same way round as the
    // plain rectangle above; the last curve ends on this starting point.
    out.moveTo(x + radius, y);
    out.lineTo(right - radius, y);
    out.curveTo(right - k, y, right, y + k, right, y + radius);
    out.lineTo(right, bottom - radius);
    out.curveTo(right, bottom - k, right - k, bottom, right - radius, bottom);
    out.lineTo(x + radius, bottom);
    out.curveTo(x + k, bottom, x, bottom - k, x, bottom - radius);
    out.lineTo(x, y + radius);
    out.curveTo(x, y + k, x + k, y, x + radius, y);
    out.close();
}

// Starts at the rightmost point and passes the bottom, left and top in turn (y growing downwards),
// so with positive sizes it winds the same way as addRect.
void addEllipse(Outline& out, double x, double y, double w, double h) {
    const double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    const double kx = rx * kQuarterArc, ky = ry * kQuarterArc;
    out.moveTo(cx + rx, cy);
    out.curveTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    out.curveTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    out.curveTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    out.curveTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    out.close();
}

// Goes through the Outline's own methods instead of copying segments, so the bounds grow along
// with them.
void addPath(Outline& out, std::string_view data) {
    using Op = content::PathSegment::Op;
    for (const content::PathSegment& s : content::parsePathData(data).segments) {
        switch (s.op) {
        case Op::Move: out.moveTo(s.p[0], s.p[1]); break;
        case Op::Line: out.lineTo(s.p[0], s.p[1]); break;
        case Op::Cubic: out.curveTo(s.p[0], s.p[1], s.p[2], s.p[3], s.p[4], s.p[5]); break;
        case Op::Close: out.close(); break;
        }
    }
}

}  // namespace

// The first point sets the bounds outright. Merging it with the initial zeros would stretch a
// shape lying between 50 and 60 back to the origin.
void Outline::include(double x, double y) {
    if (!bounded_) {
        bounded_ = true;
        minX = maxX = x;
        minY = maxY = y;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

void Outline::moveTo(double x, double y) {
    segments.push_back({Op::Move, {x, y}});
    include(x, y);
}

void Outline::lineTo(double x, double y) {
    segments.push_back({Op::Line, {x, y}});
    include(x, y);
}

void Outline::curveTo(double x1, double y1, double x2, double y2, double x, double y) {
    segments.push_back({Op::Curve, {x1, y1, x2, y2, x, y}});
    include(x1, y1);
    include(x2, y2);
    include(x, y);
}

// A close with nothing before it is dropped, so an outline cannot begin with one and empty() stays
// true.
void Outline::close() {
    if (!segments.empty()) segments.push_back({Op::Close, {}});
}

Outline outlineOf(const stage::Primitive& primitive) {
    using Kind = stage::Primitive::Kind;
    Outline out;
    if (primitive.kind == Kind::Path) {
        addPath(out, primitive.path);
        return out;
    }
    // A negative width or height means the box extends the other way: x 10 with w -4 becomes x 6
    // with w 4. A path returns above and ignores the box.
    const double x = std::min(primitive.x, primitive.x + primitive.w);
    const double y = std::min(primitive.y, primitive.y + primitive.h);
    const double w = std::abs(primitive.w), h = std::abs(primitive.h);
    if (primitive.kind == Kind::Rect)
        addRect(out, x, y, w, h, primitive.radius);
    else
        addEllipse(out, x, y, w, h);
    return out;
}

Outline ellipseOutline(double x, double y, double w, double h) {
    Outline out;
    addEllipse(out, x, y, w, h);
    return out;
}

void traceOutline(Painter& painter, const Outline& outline) {
    painter.newPath();
    for (const Outline::Segment& s : outline.segments) {
        switch (s.op) {
        case Outline::Op::Move: painter.moveTo(s.p[0], s.p[1]); break;
        case Outline::Op::Line: painter.lineTo(s.p[0], s.p[1]); break;
        case Outline::Op::Curve: painter.curveTo(s.p[0], s.p[1], s.p[2], s.p[3], s.p[4], s.p[5]); break;
        case Outline::Op::Close: painter.closePath(); break;
        }
    }
}

// Keyed by address, so a primitive must not change or be replaced at the same address while the
// cache lives. Later insertions do not move the stored outlines, so a returned reference stays
// good.
const Outline& OutlineCache::of(const stage::Primitive& primitive) {
    auto found = outlines_.find(&primitive);
    if (found == outlines_.end()) found = outlines_.emplace(&primitive, outlineOf(primitive)).first;
    return found->second;
}

}  // namespace render
