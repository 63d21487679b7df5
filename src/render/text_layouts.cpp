// Laying out a text box with pango: font, weight, size in stage pixels, wrapping inside the
// box width, alignment, and a check whether the ink stays inside the box.
#include "render/text_layouts.h"

#include <glib.h>

namespace render {

namespace {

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
    gchar* fixed = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string out(fixed);
    g_free(fixed);
    return out;
}

}  // namespace

TextLayouts::TextLayouts() : context_(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context_.get(), options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context_.get(), FALSE);
}

TextLayout& TextLayouts::layoutFor(stage::ClipId clip, const stage::TextDef& def, const std::string& text) {
    TextLayout& entry = layouts_[key(clip)];
    entry.used = true;
    if (entry.layout && entry.def == &def && entry.text == text) return entry;
    entry.def = &def;
    entry.text = text;
    entry.look = nextLook_++;
    layOut(entry);
    return entry;
}

const TextLayout& TextLayouts::at(stage::ClipId clip) const { return layouts_.at(key(clip)); }

void TextLayouts::sweep() {
    std::erase_if(layouts_, [](const auto& entry) { return !entry.second.used; });
    for (auto& [clip, entry] : layouts_) entry.used = false;
}

void TextLayouts::layOut(TextLayout& entry) const {
    const stage::TextDef& def = *entry.def;
    entry.layout.reset(pango_layout_new(context_.get()));
    PangoLayout* layout = entry.layout.get();

    Owned<PangoFontDescription> font(pango_font_description_new());
    pango_font_description_set_family(font.get(), def.font.empty() ? "DejaVu Sans" : def.font.c_str());
    pango_font_description_set_weight(font.get(), def.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font.get(), def.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font.get());

    const std::string text = validUtf8(entry.text);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    if (def.wrap) {
        pango_layout_set_width(layout, static_cast<int>(def.w * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout, pangoAlignment(def.align));
    }

    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    entry.offsetX = 0;
    if (!def.wrap) {
        const double width = double(logical.width) / PANGO_SCALE;
        if (def.align == stage::TextAlign::Center) entry.offsetX = (def.w - width) / 2;
        if (def.align == stage::TextAlign::Right) entry.offsetX = def.w - width;
    }
    const double left = entry.offsetX + double(ink.x) / PANGO_SCALE;
    const double top = double(ink.y) / PANGO_SCALE;
    const double right = left + double(ink.width) / PANGO_SCALE;
    const double bottom = top + double(ink.height) / PANGO_SCALE;
    entry.overflows = ink.width > 0 && (left < 0 || top < 0 || right > def.w || bottom > def.h);
}

}  // namespace render
