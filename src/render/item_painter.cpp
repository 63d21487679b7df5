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
    // Edges, not sizes as in PixelRect, so that a stroke's reach can be added on each side.
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Antialiasing reaches about one pixel past the geometry.
constexpr int kEdgePixels = 2;

// The smallest upright rectangle around the four transformed corners, widened for antialiasing and
// cut to the target. All four are needed, since under a rotation any of them may be the outermost.
// A 10 by 10 box at the origin under the identity gives edges -2 and 12, cut to {0, 0, 12, 12} on
// a larger target.
PixelRect targetPixels(const Extent& local, const Matrix& matrix, const PixelRect& target) {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    const double corners[4][2] = {
        {local.left, local.top}, {local.right, local.top}, {local.left, local.bottom}, {local.right, local.bottom}};
    for (int i = 0; i < 4; ++i) {
        double x = corners[i][0], y = corners[i][1];
        matrix.apply(x, y);
        if (i == 0 || x < minX) minX = x;
        // The first corner seeds all four limits; starting from the zeros instead would pull the
        // origin into each box.
        if (i == 0 || x > maxX) maxX = x;
        if (i == 0 || y < minY) minY = y;
        if (i == 0 || y > maxY) maxY = y;
    }
    // A box that cannot be placed counts as reaching the whole target: that may paint too much but
    // leaves no stale pixels.
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY)) return target;
    const double limit = 1e7;  // far outside any target; keeps the conversion to int defined
    const auto pixel = [limit](double v) { return static_cast<int>(std::clamp(v, -limit, limit)); };
    const int left = pixel(std::floor(minX)) - kEdgePixels, top = pixel(std::floor(minY)) - kEdgePixels;
    const int right = pixel(std::ceil(maxX)) + kEdgePixels, bottom = pixel(std::ceil(maxY)) + kEdgePixels;
    return intersect({left, top, right - left, bottom - top}, target);
}

// The box starts a sub-path of its own at its first arc's start.
void roundedBox(Painter& painter, double x, double y, double w, double h, double radius) {
    // Half the shorter side is the largest radius at which opposite corners do not overlap; w and
    // h must not be negative, or the range given to clamp would be reversed.
    radius = std::clamp(radius, 0.0, std::min(w, h) / 2);
    const double cx = x + w - radius, cy = y + radius;
    painter.moveTo(cx + radius * std::cos(-std::numbers::pi / 2), cy + radius * std::sin(-std::numbers::pi / 2));
    painter.arc(cx, cy, radius, -std::numbers::pi / 2, 0);
    painter.arc(x + w - radius, y + h - radius, radius, 0, std::numbers::pi / 2);
    painter.arc(x + radius, y + h - radius, radius, std::numbers::pi / 2, std::numbers::pi);
    painter.arc(x + radius, y + radius, radius, std::numbers::pi, 3 * std::numbers::pi / 2);
    painter.closePath();
}

}  // namespace

// The chain is a parameter, not read from the item, because a caller making a layer or a fading
// group leaves out the levels it applies later when blending. The item's matrix stays set on the
// painter afterwards, so a caller that goes on in target pixels must set its own.
void ItemPainter::paint(Painter& painter, const DrawItem& item, const ColorChain& chain) {
    painter.setMatrix(item.matrix);
    switch (item.kind) {
    case DrawItem::Kind::Shape: shape(painter, *item.primitive, chain); break;
    case DrawItem::Kind::Bitmap: bitmap(painter, item.symbol->bitmap, chain); break;
    case DrawItem::Kind::Text: text(painter, item, chain); break;
    case DrawItem::Kind::Slider: slider(painter, item, chain); break;
    }
}

// An ellipse reaches the painter as an ellipse (the cairo painter traces the outline's own
// quarter curves); every other shape as its outline.
void ItemPainter::shape(Painter& painter, const stage::Primitive& primitive, const ColorChain& chain) {
    const Outline& outline = outlines_.of(primitive);
    if (outline.empty()) return;
    if (primitive.kind == stage::Primitive::Kind::Ellipse) {
        painter.newPath();
        // Width and height may be negative, so the box is turned the right way round first: x 10
        // with w -4 becomes x 6 with width 4.
        painter.ellipse(std::min(primitive.x, primitive.x + primitive.w), std::min(primitive.y, primitive.y + primitive.h),
                        std::abs(primitive.w), std::abs(primitive.h));
    } else {
        traceOutline(painter, outline);
    }
    // The stroke comes second so that it lies over the fill. Both use the one path traced above,
    // which must therefore outlast fill(); the newPath() at the end drops it before the next item.
    if (setSource(painter, primitive.fill, chain)) painter.fill();
    if (primitive.strokeWidth > 0 && setSource(painter, primitive.stroke, chain)) painter.stroke(primitive.strokeWidth);
    painter.newPath();
}

void ItemPainter::bitmap(Painter& painter, const stage::BitmapDef& def, const ColorChain& chain) {
    // Plain opacity can be applied while drawing, so the picture is used as it is. Any other chain
    // needs a recoloured copy, which is then drawn at 1, or its opacity would count twice.
    const bool recolour = !chain.opacityOnly();
    const Surface* picture = recolour ? bitmaps_.recoloured(def.file, chain) : bitmaps_.picture(def.file);
    if (!picture) return;
    const int width = picture->width();
    const int height = picture->height();
    if (width == 0 || height == 0) return;
    painter.save();
    painter.newPath();
    painter.rectangle(0, 0, def.w, def.h);
    painter.clip();
    painter.newPath();
    // The clip is set before scaling, while units are still the item's own. The scale then fits
    // the picture's pixels to the box: 200 pixels in a width of 100 give 0.5.
    painter.scale(def.w / width, def.h / height);
    painter.drawImage(*picture, recolour ? 1 : chain.opacity());
    painter.restore();
}

void ItemPainter::text(Painter& painter, const DrawItem& item, const ColorChain& chain) {
    const stage::TextDef& def = item.symbol->text;
    const LaidText& laid = texts_.at(item.owner);
    if (def.w <= 0 || def.h <= 0) return;
    painter.newPath();
    painter.rectangle(def.x, def.y, def.w, def.h);
    if (setSource(painter, def.background, chain)) painter.fill();
    // The clip takes the box path left from the background, so no newPath() may come between the
    // two, even when there is no background to fill.
    const bool clip = laid.overflows || item.caret >= 0;
    if (clip) {
        painter.save();
        painter.clip();
    }
    painter.newPath();
    const double left = def.x + laid.offsetX;
    const double top = def.y + laid.offsetY;
    const TextLayout& layout = *laid.layout;
    // Marks go below the glyphs, with the highlight over the word marks. The text's source is set
    // after them so that no colour they leave behind reaches the glyphs; the caret is filled with
    // that same source.
    if (!item.wordMarks.empty()) paintWordMarks(painter, layout, left, top, item.wordMarks);
    if (!item.highlight.empty()) paintTextHighlight(painter, layout, left, top, item.highlight);
    setSource(painter, def.color, chain);
    painter.drawText(layout, left, top);
    if (item.caret >= 0) {
        const TextBox strong = layout.caret(static_cast<std::size_t>(item.caret));
        // The caret grows with the type but is at least one unit wide: size 28 gives 2, size 12
        // gives 1. The clamp keeps it whole inside the box: at x 100 in a box from 0 to 100, a
        // caret 2 wide moves to 98.
        const double width = std::max(1.0, def.size / 14);
        const double x = std::clamp(left + strong.x, def.x, def.x + def.w - width);
        painter.rectangle(x, top + strong.y, width, strong.h);
        painter.fill();
        painter.newPath();
    }
    if (clip) painter.restore();
}

void ItemPainter::slider(Painter& painter, const DrawItem& item, const ColorChain& chain) {
    const stage::SliderDef& def = item.symbol->slider;
    const SliderGeometry g = sliderGeometry(def, item.sliderValue);
    painter.newPath();
    // A radius of half the height makes the track's ends semicircles.
    roundedBox(painter, g.trackX, g.trackY, g.trackW, g.trackH, g.trackH / 2);
    setSource(painter, def.track, chain);
    painter.fill();
    painter.newPath();
    // Moving to the arc's start, at angle 0, keeps a joining line out of the path. The thumb is
    // filled after the track and so covers it.
    painter.moveTo(g.thumbX + g.thumbRadius * std::cos(0.0), g.thumbY + g.thumbRadius * std::sin(0.0));
    painter.arc(g.thumbX, g.thumbY, g.thumbRadius, 0, 2 * std::numbers::pi);
    setSource(painter, def.thumb, chain);
    painter.fill();
    painter.newPath();
}

// The target pixels an item may touch, or an empty rectangle for a shape with nothing to paint.
// The renderer skips items whose bounds miss the clip, so bounds that are too small would leave
// parts undrawn; when paint() draws further out, this must grow with it.
PixelRect ItemPainter::bounds(const DrawItem& item, const PixelRect& target) {
    Extent local;
    switch (item.kind) {
    case DrawItem::Kind::Shape: {
        const stage::Primitive& primitive = *item.primitive;
        const Outline& outline = outlines_.of(primitive);
        const bool stroked = primitive.stroke.kind != stage::Paint::Kind::None && primitive.strokeWidth > 0;
        if (outline.empty() || (primitive.fill.kind == stage::Paint::Kind::None && !stroked)) return {};
        // A mitred corner may stick out by half the stroke width times the miter limit, further
        // than the line's own half width. Were the limit 4, a stroke 3 wide would reach 6.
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

// Appends the pixels where the highlight or word marks differ between two states of one text item;
// a moved caret is not looked at. Both states are measured in the present layout, so the text and
// its box must be the same in both.
void ItemPainter::markChanges(const DrawItem& before, const DrawItem& item, const PixelRect& target,
                              std::vector<PixelRect>& out) {
    const stage::TextDef& def = item.symbol->text;
    const LaidText& laid = texts_.at(item.owner);
    const double left = def.x + laid.offsetX, top = def.y + laid.offsetY;
    boxes_.clear();
    if (before.highlight != item.highlight) {
        // Old and new boxes both count: the old ones must be cleared of their marks, the new ones
        // painted.
        highlightBoxes(*laid.layout, left, top, before.highlight, boxes_);
        highlightBoxes(*laid.layout, left, top, item.highlight, boxes_);
    }
    if (before.wordMarks != item.wordMarks) {
        wordMarkBoxes(*laid.layout, left, top, before.wordMarks, boxes_);
        wordMarkBoxes(*laid.layout, left, top, item.wordMarks, boxes_);
    }
    // Never past the text's own pixels, which a clip to its box may bound.
    const PixelRect whole = bounds(item, target);
    for (const MarkBox& box : boxes_) {
        const Extent local{box.x, box.y, box.x + box.w, box.y + box.h};
        // A mark outside the text's bounds or the target adds an empty rectangle, so the receiver
        // must accept those, and overlapping ones too.
        out.push_back(intersect(targetPixels(local, item.matrix, target), whole));
    }
}

}  // namespace render
