// Which character of a drawn text lies under a point: the text laid out exactly as the
// renderer lays it out, and the point taken into the text's own coordinates.
#include "render/display_list.h"
#include "render/hit_test.h"
#include "render/text_layouts.h"

namespace render {

std::optional<std::size_t> textIndexAt(stage::Stage& stage, stage::ClipId text, double stageX, double stageY,
                                       TextLayoutEngine& engine) {
    DisplayList list;
    buildDisplayList(stage, Matrix{}, list);
    for (const DrawItem& item : list.items) {
        if (item.kind != DrawItem::Kind::Text || !(item.owner == text)) continue;
        Matrix inverse = item.matrix;
        if (!inverse.invert()) return std::nullopt;
        double x = stageX, y = stageY;
        inverse.apply(x, y);
        const stage::TextDef& def = item.symbol->text;
        TextLayouts layouts(engine);
        const LaidText& laid = layouts.layoutFor(text, def, stage.get(text)->text);
        return laid.layout->indexAt(x - def.x - laid.offsetX, y - def.y - laid.offsetY);
    }
    return std::nullopt;
}

}  // namespace render
