// Laying out a text box with pango: font, weight, size in stage pixels, wrapping inside the
// box width, alignment; and the layout's lines and extents read back once.
#include "render/cairo/pango_text.h"

#include <glib.h>

namespace render {

namespace {

// Builds a pango layout from a text definition and copies its lines and boxes out in pixels, while
// caret, position and hit queries go back to the live layout. Pango counts in units of
// 1/PANGO_SCALE pixel, so values are multiplied on the way in and divided on the way out. Text
// indexes are byte offsets, not character counts. The measuring class makes a short-lived layout
// for each question, using the same font description and context settings.
PangoAlignment pangoAlignment(stage::TextAlign align) {
    switch (align) {
    case stage::TextAlign::Center: return PANGO_ALIGN_CENTER;
    case stage::TextAlign::Right: return PANGO_ALIGN_RIGHT;
    case stage::TextAlign::Left: break;
    }
    return PANGO_ALIGN_LEFT;
}

// Pango needs valid UTF-8; a malformed byte is shown as a replacement character instead.
std::string validUtf8(const std::string& text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
    // A replacement character takes three bytes, so the repaired text can be longer than the
    // input. Indexes therefore refer to the stored text, not to the string passed in.
    gchar* fixed = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string out(fixed);
    g_free(fixed);
    return out;
}

Owned<PangoFontDescription> describe(const FontSpec& face) {
    Owned<PangoFontDescription> font(pango_font_description_new());
    pango_font_description_set_family(font.get(), face.family.c_str());
    pango_font_description_set_weight(font.get(), face.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in device units, so the screen resolution does not scale it: size 12 is
    // passed as 12 * 1024 = 12288.
    pango_font_description_set_absolute_size(font.get(), face.size * PANGO_SCALE);
    return font;
}

// Dividing as doubles keeps fractions of a pixel: 1536 units become 1.5.
TextBox box(const PangoRectangle& r) {
    return {double(r.x) / PANGO_SCALE, double(r.y) / PANGO_SCALE, double(r.width) / PANGO_SCALE,
            double(r.height) / PANGO_SCALE};
}

}  // namespace

Owned<PangoContext> unhintedContext() {
    Owned<PangoContext> context(pango_font_map_create_context(pango_cairo_font_map_get_default()));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context.get(), options);
    // The context keeps its own copy of the options, so this one is released here.
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context.get(), FALSE);
    return context;
}

// text_ is repaired before the layout is filled from it, so line offsets and the string from
// text() agree.
PangoTextLayout::PangoTextLayout(PangoContext* context, const stage::TextDef& def, const std::string& text)
    : text_(validUtf8(text)), layout_(pango_layout_new(context)) {
    PangoLayout* layout = layout_.get();
    pango_layout_set_font_description(layout, describe(fontOf(def)).get());
    pango_layout_set_text(layout, text_.data(), static_cast<int>(text_.size()));
    // Without wrapping no width is set, so lines break only at line breaks in the text, and
    // def.align has no effect.
    if (def.wrap) {
        pango_layout_set_width(layout, static_cast<int>(def.w * PANGO_SCALE));
        // Lines break between words where possible, and inside a word only when it is too wide for
        // the box.
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout, pangoAlignment(def.align));
    }
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    ink_ = box(ink);
    logical_ = box(logical);

    PangoLayoutIter* lines = pango_layout_get_iter(layout);
    // Even an empty text has one line, so the body can run before the first advance.
    do {
        const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(lines);
        PangoRectangle extents;
        pango_layout_iter_get_line_extents(lines, nullptr, &extents);
        lines_.push_back({static_cast<std::size_t>(line->start_index), static_cast<std::size_t>(line->length),
                          box(extents), double(pango_layout_iter_get_baseline(lines)) / PANGO_SCALE});
    } while (pango_layout_iter_next_line(lines));
    pango_layout_iter_free(lines);
}

// The index counts from the start of the whole text, not of the line, and the result is the
// leading edge of that character. The line must be below lines().size().
double PangoTextLayout::xOf(std::size_t line, std::size_t index) const {
    int x = 0;
    pango_layout_line_index_to_x(pango_layout_get_line_readonly(layout_.get(), static_cast<int>(line)),
                                 static_cast<int>(index), false, &x);
    return double(x) / PANGO_SCALE;
}

TextBox PangoTextLayout::caret(std::size_t index) const {
    PangoRectangle strong;
    pango_layout_get_cursor_pos(layout_.get(), static_cast<int>(index), &strong, nullptr);
    return box(strong);
}

// The trailing part is dropped, so a point on the right half of a character still gives the index
// where that character starts. Outside the text pango offers a nearest index, which is discarded.
std::optional<std::size_t> PangoTextLayout::indexAt(double x, double y) const {
    int index = 0, trailing = 0;
    const bool inside = pango_layout_xy_to_index(layout_.get(), static_cast<int>(x * PANGO_SCALE),
                                                 static_cast<int>(y * PANGO_SCALE), &index, &trailing);
    if (!inside) return std::nullopt;
    return static_cast<std::size_t>(index);
}

std::unique_ptr<TextLayout> PangoTextEngine::layOut(const stage::TextDef& def, const std::string& text) {
    return std::make_unique<PangoTextLayout>(context_.get(), def, text);
}

// Pango copies the run, so the view need not outlive this call. No width is set, so a run is never
// wrapped.
Owned<PangoLayout> PangoTextMeasure::layoutIn(const FontSpec& font, std::string_view run) {
    Owned<PangoLayout> layout(pango_layout_new(context_.get()));
    pango_layout_set_font_description(layout.get(), describe(font).get());
    pango_layout_set_text(layout.get(), run.data(), static_cast<int>(run.size()));
    return layout;
}

double PangoTextMeasure::width(std::string_view run, const FontSpec& font) {
    PangoRectangle logical;
    pango_layout_get_extents(layoutIn(font, run).get(), nullptr, &logical);
    return double(logical.width) / PANGO_SCALE;
}

// The logical height belongs to the font, not to the ink of the letter. A baseline at 12 in a
// height of 15 gives 12 above and 3 below.
FontExtents PangoTextMeasure::extents(const FontSpec& font) {
    const Owned<PangoLayout> layout = layoutIn(font, "x");
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    const double baseline = double(pango_layout_get_baseline(layout.get())) / PANGO_SCALE;
    return {baseline, double(logical.height) / PANGO_SCALE - baseline};
}

}  // namespace render
