// Drawing one item of the display list with a painter: shapes with fill and stroke, pictures,
// text boxes (with the caret of the focused field) and sliders.
#pragma once

#include "render/bitmaps.h"
#include "render/color_chain.h"
#include "render/display_list.h"
#include "render/outline.h"
#include "render/painter.h"
#include "render/text_highlight.h"
#include "render/text_layouts.h"

namespace render {

class ItemPainter {
public:
    ItemPainter(OutlineCache& outlines, TextLayouts& texts, Bitmaps& bitmaps)
        : outlines_(outlines), texts_(texts), bitmaps_(bitmaps) {}

    void paint(Painter& painter, const DrawItem& item, const ColorChain& chain);
    // The target pixels `item` may touch, within `target`.
    PixelRect bounds(const DrawItem& item, const PixelRect& target);
    // The target pixels, within `target`, where the marks of `item` (a text) and those of
    // `before` (the same text in the frame before, laid out alike) differ: the boxes of the
    // highlight or the word marks that changed, those of both frames.
    void markChanges(const DrawItem& before, const DrawItem& item, const PixelRect& target,
                     std::vector<PixelRect>& out);

private:
    void shape(Painter& painter, const stage::Primitive& primitive, const ColorChain& chain);
    void bitmap(Painter& painter, const stage::BitmapDef& def, const ColorChain& chain);
    void text(Painter& painter, const DrawItem& item, const ColorChain& chain);
    void slider(Painter& painter, const DrawItem& item, const ColorChain& chain);

    OutlineCache& outlines_;
    TextLayouts& texts_;
    Bitmaps& bitmaps_;
    std::vector<MarkBox> boxes_;
};

}  // namespace render
