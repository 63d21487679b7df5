// Hit testing over the display list built in stage coordinates, front to back: the point is
// taken into each item's own coordinates and tested against its outline or box there.
#include "render/hit_test.h"

#include "render/display_list.h"
#include "render/outline.h"
#include "render/shape_contains.h"
#include "render/slider_geometry.h"

namespace render {

namespace {

// The point in the item's own coordinates, or nullopt when the item is squashed flat.
std::optional<Point> localPoint(const DrawItem& item, double x, double y) {
    // The item's matrix takes its own coordinates to the stage, so the stage point goes back
    // through the inverse. The inversion works on a copy, as the item is const.
    Matrix inverse = item.matrix;
    if (!inverse.invert()) return std::nullopt;
    inverse.apply(x, y);
    return Point{x, y};
}

// Half open: the left and top edges belong to the box, the right and bottom ones do not, so two
// boxes side by side never both hold a point and a box of zero width holds none.
bool inBox(Point p, double x, double y, double w, double h) { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }

class ShapeProbe {
public:
    bool contains(const stage::Primitive& primitive, Point p) {
        const Outline& outline = outlines_.of(primitive);
        if (outline.empty()) return false;
        if (primitive.fill.kind != stage::Paint::Kind::None && fillContains(outline, p)) return true;
        // The stroke is tried only after the fill has missed, so an unfilled shape is hit on its
        // line alone. A stroke without paint or width is not drawn and cannot be hit.
        if (primitive.stroke.kind == stage::Paint::Kind::None || primitive.strokeWidth <= 0) return false;
        return strokeContains(outline, primitive.strokeWidth, p);
    }

private:
    OutlineCache outlines_;
};

bool contains(ShapeProbe& shapes, const DrawItem& item, Point p) {
    switch (item.kind) {
    case DrawItem::Kind::Shape: return shapes.contains(*item.primitive, p);
    case DrawItem::Kind::Bitmap: return inBox(p, 0, 0, item.symbol->bitmap.w, item.symbol->bitmap.h);
    case DrawItem::Kind::Slider: return inBox(p, 0, 0, item.symbol->slider.w, item.symbol->slider.h);
    case DrawItem::Kind::Text: {
        const stage::TextDef& def = item.symbol->text;
        return inBox(p, def.x, def.y, def.w, def.h);
    }
    }
    return false;
}

}  // namespace

std::optional<stage::ClipId> hitTest(stage::Stage& stage, double stageX, double stageY) {
    DisplayList list;
    // Built under the identity matrix, the items' matrices lead to stage coordinates, the ones the
    // point is given in.
    buildDisplayList(stage, Matrix{}, list);
    ShapeProbe shapes;
    // Later items are drawn over earlier ones, so the walk runs backwards and the first item that
    // holds the point is the topmost.
    for (auto item = list.items.rbegin(); item != list.items.rend(); ++item) {
        if (item->passThrough) continue;
        const std::optional<Point> local = localPoint(*item, stageX, stageY);
        // An item squashed flat yields no local point and is passed over; the search goes on with
        // what lies below it.
        if (local && contains(shapes, *item, *local)) return item->owner;
    }
    return std::nullopt;
}

std::optional<double> sliderValueAt(stage::Stage& stage, stage::ClipId slider, double stageX, double stageY) {
    DisplayList list;
    buildDisplayList(stage, Matrix{}, list);
    for (const DrawItem& item : list.items) {
        if (item.kind != DrawItem::Kind::Slider || !(item.owner == slider)) continue;
        const std::optional<Point> local = localPoint(item, stageX, stageY);
        if (!local) return std::nullopt;
        // Only x counts, taken in the slider's own coordinates: a point above or below the track
        // still gives a value, and a rotated slider is read along its own length.
        return sliderValueAtX(item.symbol->slider, local->x);
    }
    return std::nullopt;
}

}  // namespace render
