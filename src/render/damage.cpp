// Comparing items of two frames and gathering the pixels where they differ.
#include "render/damage.h"

#include <algorithm>

namespace render {

namespace {

// Beyond this many separate rectangles, one rectangle around them all is cheaper to redraw.
constexpr std::size_t kMaxRects = 8;

bool sameMatrix(const cairo_matrix_t& a, const cairo_matrix_t& b) {
    return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy && a.x0 == b.x0 && a.y0 == b.y0;
}

bool sameLook(const DisplayList& before, const DrawItem& a, const DisplayList& after, const DrawItem& b) {
    return a.kind == b.kind && a.primitive == b.primitive && a.symbol == b.symbol && sameMatrix(a.matrix, b.matrix) &&
           a.sliderValue == b.sliderValue && a.textLook == b.textLook && a.caret == b.caret &&
           a.highlight == b.highlight &&
           before.chainOf(a) == after.chainOf(b);
}

bool touches(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

void addDamage(std::vector<PixelRect>& rects, PixelRect rect) {
    if (rect.empty()) return;
    for (std::size_t i = 0; i < rects.size();) {
        if (touches(rects[i], rect)) {
            rect = unite(rects[i], rect);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;  // the grown rectangle may now touch one already passed
        } else {
            ++i;
        }
    }
    rects.push_back(rect);
    if (rects.size() > kMaxRects) {
        PixelRect all;
        for (const PixelRect& r : rects) all = unite(all, r);
        rects.assign(1, all);
    }
}

void findDamage(const DisplayList& before, const DisplayList& after, std::vector<PixelRect>& out) {
    out.clear();
    const std::size_t common = std::min(before.items.size(), after.items.size());
    for (std::size_t i = 0; i < common; ++i) {
        const DrawItem& a = before.items[i];
        const DrawItem& b = after.items[i];
        if (a.bounds == b.bounds && sameLook(before, a, after, b)) continue;
        addDamage(out, a.bounds);
        addDamage(out, b.bounds);
    }
    for (std::size_t i = common; i < before.items.size(); ++i) addDamage(out, before.items[i].bounds);
    for (std::size_t i = common; i < after.items.size(); ++i) addDamage(out, after.items[i].bounds);
}

}  // namespace render
