// Authored paints (solid colours, linear and radial gradients) made into cairo sources with
// the colour levels over them applied.
#pragma once

#include <cairo.h>

#include "render/color_chain.h"
#include "stage/symbol.h"

namespace render {

void setSource(cairo_t* cr, stage::Rgba color, const ColorChain& chain);
// Sets the paint as the source; false for a paint of kind None, which draws nothing.
bool setSource(cairo_t* cr, const stage::Paint& paint, const ColorChain& chain);

}  // namespace render
