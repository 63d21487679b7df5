// Owning handles for the reference-counted cairo and pango objects the renderer keeps, so
// every early return releases what it made.
#pragma once

#include <memory>

#include <cairo.h>
#include <pango/pangocairo.h>

namespace render {

struct ReleaseGraphics {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
    void operator()(PangoContext* context) const { g_object_unref(context); }
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
    void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};

template <class T>
using Owned = std::unique_ptr<T, ReleaseGraphics>;

}  // namespace render
