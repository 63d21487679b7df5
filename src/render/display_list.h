// One frame of the stage flattened into the things to draw, back to front: each with the
// matrix from its own coordinates to the target, the colour levels over it and the live clip
// it belongs to. Drawing, damage and hit testing all read the same list.
#pragma once

#include <cstdint>
#include <vector>

#include <cairo.h>

#include "render/color_chain.h"
#include "render/geometry.h"
#include "stage/stage.h"

namespace render {

struct DrawItem {
    enum class Kind : unsigned char { Shape, Bitmap, Text, Slider };
    Kind kind = Kind::Shape;
    stage::ClipId owner;  // the innermost live clip holding it (for text and sliders, itself)
    bool passThrough = false;  // it or a clip around it lets pointer input pass
    const stage::Primitive* primitive = nullptr;  // Shape
    const stage::Symbol* symbol = nullptr;        // Bitmap, Text, Slider
    cairo_matrix_t matrix{1, 0, 0, 1, 0, 0};
    std::uint32_t colorFirst = 0, colorCount = 0;  // the list's colour levels, innermost first

    // Live state, copied so a later frame can be compared with this one.
    double sliderValue = 0;
    std::uint64_t textLook = 0;  // which laid-out text it shows; set by the renderer
    long caret = -1;             // byte index of the caret shown, or -1
    stage::TextSpan highlight;   // the part of a text marked for the reader
    PixelRect bounds;            // target pixels it may touch; set by the renderer
};

struct DisplayList {
    std::vector<DrawItem> items;
    std::vector<ColorLevel> colors;

    ColorChain chainOf(const DrawItem& item) const { return {colors.data() + item.colorFirst, item.colorCount}; }
    void clear() {
        items.clear();
        colors.clear();
    }
};

// Flattens what the stage shows now: hidden clips and everything in them are left out.
// `stageToTarget` maps stage coordinates to the target (the identity for stage coordinates).
void buildDisplayList(stage::Stage& stage, const cairo_matrix_t& stageToTarget, DisplayList& out);

// The matrix of a placement's transform: scale, then rotate (degrees, clockwise on screen),
// then translate.
cairo_matrix_t placementMatrix(const stage::Transform& transform);

}  // namespace render
