// Authored paints (solid colours, linear and radial gradients) set as a painter's source with
// the colour levels over them applied.
#pragma once

#include "render/color_chain.h"
#include "render/painter.h"
#include "stage/symbol.h"

namespace render {

void setSource(Painter& painter, stage::Rgba color, const ColorChain& chain);
// Sets the paint as the source; false for a paint of kind None, which draws nothing.
bool setSource(Painter& painter, const stage::Paint& paint, const ColorChain& chain);

// A colour of 0..255 channels as the painter's 0..1.
PaintColor paintColor(const Channels& c);
PaintColor paintColor(stage::Rgba color);

}  // namespace render
