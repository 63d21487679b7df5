// Whether a point lies in the paint of an outline: inside its fill by the non-zero rule, or
// inside its stroke (butt ends, mitred joins up to kMiterLimit, bevelled past it). The curves
// are followed in straight pieces far finer than a pixel, so the answer differs from the
// painted pixels only on their antialiased edge.
#pragma once

#include "render/geometry.h"
#include "render/outline.h"

namespace render {

bool fillContains(const Outline& outline, Point p);
bool strokeContains(const Outline& outline, double width, Point p);

}  // namespace render
