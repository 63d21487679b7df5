// Drawing one item of the display list on a cairo context: shapes with fill and stroke,
// pictures, text boxes (with the caret of the focused field) and sliders.
#pragma once

#include <cairo.h>

#include "render/bitmaps.h"
#include "render/color_chain.h"
#include "render/display_list.h"
#include "render/outline.h"
#include "render/text_layouts.h"

namespace render {

class ItemPainter {
public:
    ItemPainter(OutlineCache& outlines, TextLayouts& texts, Bitmaps& bitmaps)
        : outlines_(outlines), texts_(texts), bitmaps_(bitmaps) {}

    void paint(cairo_t* cr, const DrawItem& item, const ColorChain& chain);
    // The target pixels `item` may touch, within `target`.
    PixelRect bounds(const DrawItem& item, const PixelRect& target);

private:
    void shape(cairo_t* cr, const stage::Primitive& primitive, const ColorChain& chain);
    void bitmap(cairo_t* cr, const stage::BitmapDef& def, const ColorChain& chain);
    void text(cairo_t* cr, const DrawItem& item, const ColorChain& chain);
    void slider(cairo_t* cr, const DrawItem& item, const ColorChain& chain);

    OutlineCache& outlines_;
    TextLayouts& texts_;
    Bitmaps& bitmaps_;
};

}  // namespace render
