// The outline flattened into closed and open polylines, then the winding number of the point
// for the fill, and for the stroke its distance to each piece and the join wedges at corners.
#include "render/shape_contains.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace render {

namespace {

// Pieces of a curve are at most this far from it: a hundredth of a stage unit.
constexpr double kFlatness = 0.01;

struct Polyline {
    std::vector<Point> points;
    bool closed = false;
};

void flattenCurve(std::vector<Point>& out, Point a, Point b, Point c, Point d) {
    // The control polygon's deviation bounds the curve's, so its size picks the piece count.
    const double deviation = std::max(std::hypot(a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y),
                                      std::hypot(b.x - 2 * c.x + d.x, b.y - 2 * c.y + d.y));
    const int pieces = std::clamp(static_cast<int>(std::ceil(std::sqrt(deviation * 0.75 / kFlatness))), 1, 1000);
    for (int i = 1; i <= pieces; ++i) {
        const double t = double(i) / pieces, u = 1 - t;
        const double wa = u * u * u, wb = 3 * u * u * t, wc = 3 * u * t * t, wd = t * t * t;
        out.push_back({wa * a.x + wb * b.x + wc * c.x + wd * d.x, wa * a.y + wb * b.y + wc * c.y + wd * d.y});
    }
}

std::vector<Polyline> flatten(const Outline& outline) {
    std::vector<Polyline> out;
    Point start;
    for (const Outline::Segment& s : outline.segments) {
        switch (s.op) {
        case Outline::Op::Move:
            start = {s.p[0], s.p[1]};
            out.push_back({{start}, false});
            break;
        case Outline::Op::Line:
            if (out.empty()) out.push_back({{start}, false});
            out.back().points.push_back({s.p[0], s.p[1]});
            break;
        case Outline::Op::Curve:
            if (out.empty()) out.push_back({{start}, false});
            flattenCurve(out.back().points, out.back().points.back(), {s.p[0], s.p[1]}, {s.p[2], s.p[3]},
                         {s.p[4], s.p[5]});
            break;
        case Outline::Op::Close:
            if (out.empty()) break;
            out.back().closed = true;
            start = out.back().points.front();
            out.push_back({{start}, false});  // what follows a close starts where it closed
            break;
        }
    }
    std::erase_if(out, [](const Polyline& line) { return line.points.size() < 2; });
    return out;
}

double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    const double t = length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Inside the stroke's band along one piece, its ends cut square.
bool inBand(Point p, Point a, Point b, double half) {
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    if (length == 0) return false;
    const double along = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length;
    const double across = std::abs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
    return along >= 0 && along <= length && across <= half;
}

bool inConvex(Point p, const std::vector<Point>& polygon) {
    bool positive = false, negative = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const double side = cross(polygon[i], polygon[(i + 1) % polygon.size()], p);
        positive = positive || side > 1e-12;
        negative = negative || side < -1e-12;
    }
    return !(positive && negative);
}

// The wedge that fills the outer side of the corner at `v` between pieces from `a` and to `b`.
bool inJoin(Point p, Point a, Point v, Point b, double half) {
    const double l1 = std::hypot(v.x - a.x, v.y - a.y), l2 = std::hypot(b.x - v.x, b.y - v.y);
    if (l1 == 0 || l2 == 0) return false;
    const Point d1{(v.x - a.x) / l1, (v.y - a.y) / l1}, d2{(b.x - v.x) / l2, (b.y - v.y) / l2};
    const double turn = d1.x * d2.y - d1.y * d2.x;
    if (turn == 0) return false;
    // The outer side is the one the path turns away from.
    const double side = turn > 0 ? -1 : 1;
    const Point n1{-d1.y * side * half, d1.x * side * half}, n2{-d2.y * side * half, d2.x * side * half};
    const Point e1{v.x + n1.x, v.y + n1.y}, e2{v.x + n2.x, v.y + n2.y};
    const double cosTurn = std::clamp(d1.x * d2.x + d1.y * d2.y, -1.0, 1.0);
    // The mitre's length over the line width is 1 / sin(half the angle between the pieces).
    const double sinHalf = std::sqrt((1 + cosTurn) / 2);
    if (sinHalf > 0 && 1 / sinHalf <= kMiterLimit) {
        const double reach = half / sinHalf;
        const Point bisector{n1.x + n2.x, n1.y + n2.y};
        const double length = std::hypot(bisector.x, bisector.y);
        if (length > 0) {
            const Point tip{v.x + bisector.x / length * reach, v.y + bisector.y / length * reach};
            return inConvex(p, {v, e1, tip, e2});
        }
    }
    return inConvex(p, {v, e1, e2});
}

}  // namespace

bool fillContains(const Outline& outline, Point p) {
    int winding = 0;
    for (const Polyline& line : flatten(outline)) {
        const std::vector<Point>& v = line.points;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const Point a = v[i], b = v[(i + 1) % v.size()];  // every sub-path is closed for filling
            if (distanceToSegment(p, a, b) < 1e-9) return true;  // on the edge counts as inside
            if (a.y <= p.y) {
                if (b.y > p.y && cross(a, b, p) > 0) ++winding;
            } else if (b.y <= p.y && cross(a, b, p) < 0) {
                --winding;
            }
        }
    }
    return winding != 0;
}

bool strokeContains(const Outline& outline, double width, Point p) {
    const double half = width / 2;
    for (const Polyline& line : flatten(outline)) {
        std::vector<Point> v = line.points;
        if (line.closed && (v.front().x != v.back().x || v.front().y != v.back().y)) v.push_back(v.front());
        for (std::size_t i = 0; i + 1 < v.size(); ++i)
            if (inBand(p, v[i], v[i + 1], half)) return true;
        for (std::size_t i = 1; i + 1 < v.size(); ++i)
            if (inJoin(p, v[i - 1], v[i], v[i + 1], half)) return true;
        if (line.closed && v.size() > 2 && inJoin(p, v[v.size() - 2], v.front(), v[1], half)) return true;
    }
    return false;
}

}  // namespace render
