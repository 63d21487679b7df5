// Solid colours and gradients as painter sources. Gradient stops come from the colour chain,
// which adds stops where a level's limits bend the ramp, so the ramp stays exact.
#include "render/paint_source.h"

#include <vector>

namespace render {

namespace {

std::vector<PaintStop> stopsOf(const stage::Paint& paint, const ColorChain& chain) {
    std::vector<PaintStop> out;
    if (chain.empty()) {
        for (const stage::GradientStop& stop : paint.stops) out.push_back({stop.offset, paintColor(stop.color)});
        return out;
    }
    for (const MappedStop& stop : chain.mapStops(paint.stops)) out.push_back({stop.offset, paintColor(stop.color)});
    return out;
}

}  // namespace

PaintColor paintColor(const Channels& c) { return {c[0] / 255, c[1] / 255, c[2] / 255, c[3] / 255}; }

PaintColor paintColor(stage::Rgba color) { return {color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0}; }

void setSource(Painter& painter, stage::Rgba color, const ColorChain& chain) {
    painter.setColor(paintColor(chain.map(color)));
}

bool setSource(Painter& painter, const stage::Paint& paint, const ColorChain& chain) {
    using Kind = stage::Paint::Kind;
    switch (paint.kind) {
    case Kind::None: return false;
    case Kind::Solid: setSource(painter, paint.color, chain); return true;
    case Kind::Linear: painter.setLinearGradient(paint.x0, paint.y0, paint.x1, paint.y1, stopsOf(paint, chain)); return true;
    case Kind::Radial:
        painter.setRadialGradient(paint.x0, paint.y0, paint.r0, paint.x1, paint.y1, paint.r1, stopsOf(paint, chain));
        return true;
    }
    return false;
}

}  // namespace render
