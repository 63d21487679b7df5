// Plain geometry shared by the renderer and its callers: points, pixel rectangles, and the
// mapping between window pixels and the authored stage.
#pragma once

#include <algorithm>

namespace render {

struct Point {
    double x = 0, y = 0;
};

// A rectangle of whole pixels of the target; empty when either side is not positive.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    long area() const { return empty() ? 0 : long(w) * long(h); }
    bool intersects(const PixelRect& other) const {
        return !empty() && !other.empty() && x < other.x + other.w && other.x < x + w &&
               y < other.y + other.h && other.y < y + h;
    }
    bool operator==(const PixelRect&) const = default;
};

PixelRect unite(const PixelRect& a, const PixelRect& b);
PixelRect intersect(const PixelRect& a, const PixelRect& b);

// The authored stage stretched over the whole window without keeping its proportions,
// anchored at the top-left corner.
struct Viewport {
    double stageWidth = 1280, stageHeight = 720;
    double windowWidth = 1280, windowHeight = 720;

    double scaleX() const { return windowWidth / stageWidth; }
    double scaleY() const { return windowHeight / stageHeight; }
    Point toStage(Point window) const { return {window.x / scaleX(), window.y / scaleY()}; }
    Point toWindow(Point stage) const { return {stage.x * scaleX(), stage.y * scaleY()}; }
};

}  // namespace render
