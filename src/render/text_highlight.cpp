#include "render/text_highlight.h"

#include <algorithm>
#include <cstring>
#include <numbers>

namespace render {

namespace {

// Amber, light enough that white, orange and red text stay readable over it.
constexpr double kFill[4] = {1.0, 0.78, 0.2, 0.38};
constexpr double kUnderline[4] = {1.0, 0.78, 0.2, 0.95};
constexpr double kPadding = 3;

void roundedBox(cairo_t* cr, double x, double y, double w, double h, double r) {
    constexpr double quarter = std::numbers::pi / 2;
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -quarter, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, quarter);
    cairo_arc(cr, x + r, y + h - r, r, quarter, 2 * quarter);
    cairo_arc(cr, x + r, y + r, r, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

}  // namespace

void paintTextHighlight(cairo_t* cr, PangoLayout* layout, double left, double top, stage::TextSpan span) {
    const int length = static_cast<int>(std::strlen(pango_layout_get_text(layout)));
    const int begin = std::min<int>(static_cast<int>(span.begin), length);
    const int end = std::min<int>(static_cast<int>(span.end), length);
    if (end <= begin) return;
    cairo_save(cr);
    // One box per line the span covers: the span's start and end on each line.
    PangoLayoutIter* lines = pango_layout_get_iter(layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(lines);
        const int lineBegin = line->start_index, lineEnd = line->start_index + line->length;
        const int from = std::max(begin, lineBegin), to = std::min(end, lineEnd);
        if (from >= to) continue;
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(lines, nullptr, &logical);
        int x0 = 0, x1 = 0;
        pango_layout_line_index_to_x(line, from, false, &x0);
        pango_layout_line_index_to_x(line, to, false, &x1);
        const double lineX = double(logical.x) / PANGO_SCALE;
        const double y = top + double(logical.y) / PANGO_SCALE;
        const double h = double(logical.height) / PANGO_SCALE;
        const double a = left + lineX + double(std::min(x0, x1)) / PANGO_SCALE - kPadding;
        const double b = left + lineX + double(std::max(x0, x1)) / PANGO_SCALE + kPadding;
        roundedBox(cr, a, y, b - a, h, h / 5);
        cairo_set_source_rgba(cr, kFill[0], kFill[1], kFill[2], kFill[3]);
        cairo_fill(cr);
        cairo_rectangle(cr, a + kPadding, y + h - 3, b - a - 2 * kPadding, 3);
        cairo_set_source_rgba(cr, kUnderline[0], kUnderline[1], kUnderline[2], kUnderline[3]);
        cairo_fill(cr);
    } while (pango_layout_iter_next_line(lines));
    pango_layout_iter_free(lines);
    cairo_restore(cr);
}

}  // namespace render
