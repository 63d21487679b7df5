// Unions and intersections of pixel rectangles.
#include "render/geometry.h"

namespace render {

// An empty side is skipped before the edges are compared, so its position cannot stretch the
// result: a default rectangle united with {10, 10, 5, 5} gives {10, 10, 5, 5}, and a loop may
// start from a default one.
PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that only touch share no pixel: {0, 0, 10, 10} and {10, 0, 5, 5} give left 10 and
    // right 10, so the default empty rectangle comes back, not a negative size.
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

}  // namespace render
