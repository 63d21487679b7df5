// Solid colours and gradients as cairo sources. Gradient stops come from the colour chain,
// which adds stops where a level's limits bend the ramp, so the ramp stays exact.
#include "render/paint_source.h"

#include "render/owned.h"

namespace render {

namespace {

void setChannels(cairo_t* cr, const Channels& c) {
    cairo_set_source_rgba(cr, c[0] / 255, c[1] / 255, c[2] / 255, c[3] / 255);
}

void addStops(cairo_pattern_t* pattern, const stage::Paint& paint, const ColorChain& chain) {
    if (chain.empty()) {
        for (const stage::GradientStop& stop : paint.stops)
            cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.color.r / 255.0, stop.color.g / 255.0,
                                              stop.color.b / 255.0, stop.color.a / 255.0);
        return;
    }
    for (const MappedStop& stop : chain.mapStops(paint.stops))
        cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.color[0] / 255, stop.color[1] / 255,
                                          stop.color[2] / 255, stop.color[3] / 255);
}

}  // namespace

void setSource(cairo_t* cr, stage::Rgba color, const ColorChain& chain) { setChannels(cr, chain.map(color)); }

bool setSource(cairo_t* cr, const stage::Paint& paint, const ColorChain& chain) {
    using Kind = stage::Paint::Kind;
    switch (paint.kind) {
    case Kind::None: return false;
    case Kind::Solid: setSource(cr, paint.color, chain); return true;
    case Kind::Linear:
    case Kind::Radial: break;
    }
    Owned<cairo_pattern_t> pattern(
        paint.kind == Kind::Linear
            ? cairo_pattern_create_linear(paint.x0, paint.y0, paint.x1, paint.y1)
            : cairo_pattern_create_radial(paint.x0, paint.y0, paint.r0, paint.x1, paint.y1, paint.r1));
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    addStops(pattern.get(), paint, chain);
    cairo_set_source(cr, pattern.get());
    return true;
}

}  // namespace render
