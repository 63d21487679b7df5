// Which character of a drawn text lies under a point: the text laid out exactly as the
// renderer lays it out, and the point taken into the text's own coordinates.
#include "render/display_list.h"
#include "render/hit_test.h"
#include "render/text_layouts.h"

namespace render {

std::optional<std::size_t> textIndexAt(stage::Stage& stage, stage::ClipId text, double stageX, double stageY) {
    DisplayList list;
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    buildDisplayList(stage, identity, list);
    for (const DrawItem& item : list.items) {
        if (item.kind != DrawItem::Kind::Text || !(item.owner == text)) continue;
        cairo_matrix_t inverse = item.matrix;
        if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return std::nullopt;
        double x = stageX, y = stageY;
        cairo_matrix_transform_point(&inverse, &x, &y);
        const stage::TextDef& def = item.symbol->text;
        TextLayouts layouts;
        const TextLayout& laid = layouts.layoutFor(text, def, stage.get(text)->text);
        int index = 0, trailing = 0;
        const bool inside = pango_layout_xy_to_index(laid.layout.get(), static_cast<int>((x - def.x - laid.offsetX) * PANGO_SCALE),
                                                     static_cast<int>((y - def.y) * PANGO_SCALE), &index, &trailing);
        if (!inside) return std::nullopt;
        return static_cast<std::size_t>(index);
    }
    return std::nullopt;
}

}  // namespace render
