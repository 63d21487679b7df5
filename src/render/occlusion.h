// Where an item paints every pixel fully opaque, so that nothing below it there needs drawing:
// an unturned rectangle whose fill is opaque through all the colour levels over it.
#pragma once

#include "render/color_chain.h"
#include "render/display_list.h"
#include "render/geometry.h"

namespace render {

// The target pixels, within `target`, that `item` covers wholly with opaque paint; empty
// when it covers none for certain.
PixelRect opaqueCover(const DrawItem& item, const ColorChain& chain, const PixelRect& target);

}  // namespace render
