// Only pixels that lie wholly inside the shape count: antialiased edges blend with what is
// below them.
#include "render/occlusion.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// The tiny slack lets a mapped alpha that rounding left just under 255 still count as opaque.
constexpr double kOpaque = 255 - 1e-9;

bool opaquePaint(const stage::Paint& paint, const ColorChain& chain) {
    using Kind = stage::Paint::Kind;
    switch (paint.kind) {
    case Kind::None: return false;
    case Kind::Solid: return chain.map(paint.color)[3] >= kOpaque;
    case Kind::Linear:
    case Kind::Radial: {
        // An all_of over no stops is true, so without this test a gradient with no stops would
        // count as opaque.
        if (paint.stops.empty()) return false;
        const std::vector<MappedStop> stops = chain.mapStops(paint.stops);
        return std::all_of(stops.begin(), stops.end(), [](const MappedStop& stop) { return stop.color[3] >= kOpaque; });
    }
    }
    return false;
}

}  // namespace

PixelRect opaqueCover(const DrawItem& item, const ColorChain& chain, const PixelRect& target) {
    // The kind test comes first, so the primitive is read for shapes alone.
    if (item.kind != DrawItem::Kind::Shape || item.primitive->kind != stage::Primitive::Kind::Rect) return {};
    const Matrix& m = item.matrix;
    if (m.xy != 0 || m.yx != 0) return {};
    const stage::Primitive& rect = *item.primitive;
    if (!opaquePaint(rect.fill, chain)) return {};
    const double x = std::min(rect.x, rect.x + rect.w), y = std::min(rect.y, rect.y + rect.h);
    const double w = std::abs(rect.w), h = std::abs(rect.h);
    // Between the rounded corners the straight sides run the full width.
    const double radius = std::clamp(rect.radius, 0.0, std::min(w, h) / 2);
    // With y 0, h 50 and radius 10 the band runs from 10 to 40; the rows beside the corners are
    // given up.
    double left = x, right = x + w, top = y + radius, bottom = y + h - radius;
    m.apply(left, top);
    m.apply(right, bottom);
    // A mirroring matrix swaps the corners, so they are sorted again after mapping.
    const double minX = std::min(left, right), maxX = std::max(left, right);
    const double minY = std::min(top, bottom), maxY = std::max(top, bottom);
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return {};
    const double limit = 1e7;
    // Converting a double beyond the range of int is undefined, hence the clamp before the cast.
    const auto pixel = [limit](double v) { return static_cast<int>(std::clamp(v, -limit, limit)); };
    // Rounding goes inwards: an edge pair of 0.3 and 9.7 becomes 1 and 9, which leaves out both
    // partly covered pixels.
    const int x0 = pixel(std::ceil(minX)), y0 = pixel(std::ceil(minY));
    const int x1 = pixel(std::floor(maxX)), y1 = pixel(std::floor(maxY));
    return intersect({x0, y0, x1 - x0, y1 - y0}, target);
}

}  // namespace render
