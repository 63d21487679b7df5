// The drawing of each kind of item, each in its own coordinates under the item's matrix.
#include "render/item_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/paint_source.h"
#include "render/slider_geometry.h"
#include "render/text_highlight.h"

namespace render {

namespace {

// A box in an item's own coordinates.
struct Extent {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Antialiasing reaches about one pixel past the geometry.
constexpr int kEdgePixels = 2;

PixelRect targetPixels(const Extent& local, const cairo_matrix_t& matrix, const PixelRect& target) {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    const double corners[4][2] = {
        {local.left, local.top}, {local.right, local.top}, {local.left, local.bottom}, {local.right, local.bottom}};
    for (int i = 0; i < 4; ++i) {
        double x = corners[i][0], y = corners[i][1];
        cairo_matrix_transform_point(&matrix, &x, &y);
        if (i == 0 || x < minX) minX = x;
        if (i == 0 || x > maxX) maxX = x;
        if (i == 0 || y < minY) minY = y;
        if (i == 0 || y > maxY) maxY = y;
    }
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY)) return target;
    const double limit = 1e7;  // far outside any target; keeps the conversion to int defined
    const auto pixel = [limit](double v) { return static_cast<int>(std::clamp(v, -limit, limit)); };
    const int left = pixel(std::floor(minX)) - kEdgePixels, top = pixel(std::floor(minY)) - kEdgePixels;
    const int right = pixel(std::ceil(maxX)) + kEdgePixels, bottom = pixel(std::ceil(maxY)) + kEdgePixels;
    return intersect({left, top, right - left, bottom - top}, target);
}

void roundedBox(cairo_t* cr, double x, double y, double w, double h, double radius) {
    radius = std::clamp(radius, 0.0, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -std::numbers::pi / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, std::numbers::pi / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, x + radius, y + radius, radius, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cr);
}

}  // namespace

void ItemPainter::paint(cairo_t* cr, const DrawItem& item, const ColorChain& chain) {
    cairo_set_matrix(cr, &item.matrix);
    switch (item.kind) {
    case DrawItem::Kind::Shape: shape(cr, *item.primitive, chain); break;
    case DrawItem::Kind::Bitmap: bitmap(cr, item.symbol->bitmap, chain); break;
    case DrawItem::Kind::Text: text(cr, item, chain); break;
    case DrawItem::Kind::Slider: slider(cr, item, chain); break;
    }
}

void ItemPainter::shape(cairo_t* cr, const stage::Primitive& primitive, const ColorChain& chain) {
    const Outline& outline = outlines_.of(primitive);
    if (outline.empty()) return;
    traceOutline(cr, outline);
    if (setSource(cr, primitive.fill, chain)) cairo_fill_preserve(cr);
    if (primitive.strokeWidth > 0 && setSource(cr, primitive.stroke, chain)) {
        cairo_set_line_width(cr, primitive.strokeWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_set_miter_limit(cr, kMiterLimit);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

void ItemPainter::bitmap(cairo_t* cr, const stage::BitmapDef& def, const ColorChain& chain) {
    const bool recolour = !chain.opacityOnly();
    cairo_surface_t* picture = recolour ? bitmaps_.recoloured(def.file, chain) : bitmaps_.picture(def.file);
    if (!picture) return;
    const int width = cairo_image_surface_get_width(picture);
    const int height = cairo_image_surface_get_height(picture);
    if (width == 0 || height == 0) return;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, def.w, def.h);
    cairo_clip(cr);
    cairo_scale(cr, def.w / width, def.h / height);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    if (recolour)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, chain.opacity());
    cairo_restore(cr);
}

void ItemPainter::text(cairo_t* cr, const DrawItem& item, const ColorChain& chain) {
    const stage::TextDef& def = item.symbol->text;
    const TextLayout& laid = texts_.at(item.owner);
    if (def.w <= 0 || def.h <= 0) return;
    cairo_rectangle(cr, def.x, def.y, def.w, def.h);
    if (setSource(cr, def.background, chain)) cairo_fill_preserve(cr);
    const bool clip = laid.overflows || item.caret >= 0;
    if (clip) {
        cairo_save(cr);
        cairo_clip(cr);
    }
    cairo_new_path(cr);
    const double left = def.x + laid.offsetX;
    if (!item.wordMarks.empty()) paintWordMarks(cr, laid.layout.get(), left, def.y, item.wordMarks);
    if (!item.highlight.empty()) paintTextHighlight(cr, laid.layout.get(), left, def.y, item.highlight);
    setSource(cr, def.color, chain);
    cairo_move_to(cr, left, def.y);
    pango_cairo_show_layout(cr, laid.layout.get());
    if (item.caret >= 0) {
        PangoRectangle strong;
        pango_layout_get_cursor_pos(laid.layout.get(), static_cast<int>(item.caret), &strong, nullptr);
        const double width = std::max(1.0, def.size / 14);
        const double x = std::clamp(left + double(strong.x) / PANGO_SCALE, def.x, def.x + def.w - width);
        cairo_rectangle(cr, x, def.y + double(strong.y) / PANGO_SCALE, width, double(strong.height) / PANGO_SCALE);
        cairo_fill(cr);
    }
    if (clip) cairo_restore(cr);
}

void ItemPainter::slider(cairo_t* cr, const DrawItem& item, const ColorChain& chain) {
    const stage::SliderDef& def = item.symbol->slider;
    const SliderGeometry g = sliderGeometry(def, item.sliderValue);
    roundedBox(cr, g.trackX, g.trackY, g.trackW, g.trackH, g.trackH / 2);
    setSource(cr, def.track, chain);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, g.thumbX, g.thumbY, g.thumbRadius, 0, 2 * std::numbers::pi);
    setSource(cr, def.thumb, chain);
    cairo_fill(cr);
}

PixelRect ItemPainter::bounds(const DrawItem& item, const PixelRect& target) {
    Extent local;
    switch (item.kind) {
    case DrawItem::Kind::Shape: {
        const stage::Primitive& primitive = *item.primitive;
        const Outline& outline = outlines_.of(primitive);
        const bool stroked = primitive.stroke.kind != stage::Paint::Kind::None && primitive.strokeWidth > 0;
        if (outline.empty() || (primitive.fill.kind == stage::Paint::Kind::None && !stroked)) return {};
        const double reach = stroked ? primitive.strokeWidth * kMiterLimit / 2 : 0;
        local = {outline.minX - reach, outline.minY - reach, outline.maxX + reach, outline.maxY + reach};
        break;
    }
    case DrawItem::Kind::Bitmap: local = {0, 0, item.symbol->bitmap.w, item.symbol->bitmap.h}; break;
    case DrawItem::Kind::Text: {
        const stage::TextDef& def = item.symbol->text;
        local = {def.x, def.y, def.x + def.w, def.y + def.h};
        break;
    }
    case DrawItem::Kind::Slider: local = {0, 0, item.symbol->slider.w, item.symbol->slider.h}; break;
    }
    return targetPixels(local, item.matrix, target);
}

}  // namespace render
