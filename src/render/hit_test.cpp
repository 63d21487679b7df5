// Hit testing over the display list built in stage coordinates, front to back: the point is
// taken into each item's own coordinates and tested against its outline or box there.
#include "render/hit_test.h"

#include "render/display_list.h"
#include "render/outline.h"
#include "render/owned.h"
#include "render/slider_geometry.h"

namespace render {

namespace {

cairo_matrix_t identity() {
    cairo_matrix_t m;
    cairo_matrix_init_identity(&m);
    return m;
}

// The point in the item's own coordinates, or nullopt when the item is squashed flat.
std::optional<Point> localPoint(const DrawItem& item, double x, double y) {
    cairo_matrix_t inverse = item.matrix;
    if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    cairo_matrix_transform_point(&inverse, &x, &y);
    return Point{x, y};
}

bool inBox(Point p, double x, double y, double w, double h) { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }

class ShapeProbe {
public:
    ShapeProbe() : surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)), cr_(cairo_create(surface_.get())) {}

    bool contains(const stage::Primitive& primitive, Point p) {
        const Outline& outline = outlines_.of(primitive);
        if (outline.empty()) return false;
        cairo_t* cr = cr_.get();
        traceOutline(cr, outline);
        if (primitive.fill.kind != stage::Paint::Kind::None && cairo_in_fill(cr, p.x, p.y)) return true;
        if (primitive.stroke.kind == stage::Paint::Kind::None || primitive.strokeWidth <= 0) return false;
        cairo_set_line_width(cr, primitive.strokeWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_set_miter_limit(cr, kMiterLimit);
        return cairo_in_stroke(cr, p.x, p.y);
    }

private:
    Owned<cairo_surface_t> surface_;
    Owned<cairo_t> cr_;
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
    buildDisplayList(stage, identity(), list);
    ShapeProbe shapes;
    for (auto item = list.items.rbegin(); item != list.items.rend(); ++item) {
        if (item->passThrough) continue;
        const std::optional<Point> local = localPoint(*item, stageX, stageY);
        if (local && contains(shapes, *item, *local)) return item->owner;
    }
    return std::nullopt;
}

std::optional<double> sliderValueAt(stage::Stage& stage, stage::ClipId slider, double stageX, double stageY) {
    DisplayList list;
    buildDisplayList(stage, identity(), list);
    for (const DrawItem& item : list.items) {
        if (item.kind != DrawItem::Kind::Slider || !(item.owner == slider)) continue;
        const std::optional<Point> local = localPoint(item, stageX, stageY);
        if (!local) return std::nullopt;
        return sliderValueAtX(item.symbol->slider, local->x);
    }
    return std::nullopt;
}

}  // namespace render
