// What changed between two frames' display lists, as target pixel rectangles. Items are
// compared position by position: a pixel outside every rectangle is covered by the same items
// in the same order, looking the same, in both frames, so it needs no redrawing.
#pragma once

#include <vector>

#include "render/display_list.h"
#include "render/geometry.h"

namespace render {

// Fills `out` with the rectangles to redraw, merged so that overlapping ones become one.
void findDamage(const DisplayList& before, const DisplayList& after, std::vector<PixelRect>& out);

// Adds `rect` to `rects`, merging it with every rectangle it overlaps or touches.
void addDamage(std::vector<PixelRect>& rects, PixelRect rect);

}  // namespace render
