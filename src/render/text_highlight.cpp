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
// A word heard: green, a word missed: a coral bar thick enough to see at phone size.
constexpr double kHeardFill[4] = {0.18, 0.8, 0.44, 0.55};
constexpr double kMissedColour[4] = {1.0, 0.45, 0.38, 1.0};
constexpr double kMissedBar = 4;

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

// Calls `box(x, y, w, h)` for each line `span` covers, with the span's part of that line.
template <class Box>
void forEachLineOf(PangoLayout* layout, double left, double top, stage::TextSpan span, Box&& box) {
    const int length = static_cast<int>(std::strlen(pango_layout_get_text(layout)));
    const int begin = std::min<int>(static_cast<int>(span.begin), length);
    const int end = std::min<int>(static_cast<int>(span.end), length);
    if (end <= begin) return;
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
        const double a = left + lineX + double(std::min(x0, x1)) / PANGO_SCALE;
        const double b = left + lineX + double(std::max(x0, x1)) / PANGO_SCALE;
        box(a, top + double(logical.y) / PANGO_SCALE, b - a, double(logical.height) / PANGO_SCALE);
    } while (pango_layout_iter_next_line(lines));
    pango_layout_iter_free(lines);
}

void fill(cairo_t* cr, const double (&rgba)[4]) {
    cairo_set_source_rgba(cr, rgba[0], rgba[1], rgba[2], rgba[3]);
    cairo_fill(cr);
}

}  // namespace

void paintTextHighlight(cairo_t* cr, PangoLayout* layout, double left, double top, stage::TextSpan span) {
    cairo_save(cr);
    forEachLineOf(layout, left, top, span, [cr](double x, double y, double w, double h) {
        roundedBox(cr, x - kPadding, y, w + 2 * kPadding, h, h / 5);
        fill(cr, kFill);
        cairo_rectangle(cr, x, y + h - 3, w, 3);
        fill(cr, kUnderline);
    });
    cairo_restore(cr);
}

void paintWordMarks(cairo_t* cr, PangoLayout* layout, double left, double top,
                    const std::vector<stage::WordMark>& marks) {
    cairo_save(cr);
    for (const stage::WordMark& mark : marks) {
        const bool heard = mark.kind == stage::WordMarkKind::Heard;
        forEachLineOf(layout, left, top, mark.span, [cr, heard](double x, double y, double w, double h) {
            if (heard) {
                roundedBox(cr, x - kPadding, y, w + 2 * kPadding, h, h / 5);
                fill(cr, kHeardFill);
            } else {
                cairo_rectangle(cr, x, y + h - kMissedBar, w, kMissedBar);
                fill(cr, kMissedColour);
            }
        });
    }
    cairo_restore(cr);
}

}  // namespace render
