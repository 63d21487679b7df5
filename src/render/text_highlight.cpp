#include "render/text_highlight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {

namespace {

// Amber, light enough that white, orange and red text stay readable over it.
constexpr PaintColor kFill{1.0, 0.78, 0.2, 0.38};
constexpr PaintColor kUnderline{1.0, 0.78, 0.2, 0.95};
constexpr double kPadding = 3;
// A word heard: green, a word missed: a coral bar thick enough to see at phone size.
constexpr PaintColor kHeardFill{0.18, 0.8, 0.44, 0.55};
constexpr PaintColor kMissedColour{1.0, 0.45, 0.38, 1.0};
constexpr double kMissedBar = 4;

// The box starts a sub-path of its own at its first arc's start.
void roundedBox(Painter& painter, double x, double y, double w, double h, double r) {
    constexpr double quarter = std::numbers::pi / 2;
    r = std::min({r, w / 2, h / 2});
    painter.moveTo(x + w - r + r * std::cos(-quarter), y + r + r * std::sin(-quarter));
    painter.arc(x + w - r, y + r, r, -quarter, 0);
    painter.arc(x + w - r, y + h - r, r, 0, quarter);
    painter.arc(x + r, y + h - r, r, quarter, 2 * quarter);
    painter.arc(x + r, y + r, r, 2 * quarter, 3 * quarter);
    painter.closePath();
}

// Calls `box(x, y, w, h)` for each line `span` covers, with the span's part of that line.
template <class Box>
void forEachLineOf(const TextLayout& layout, double left, double top, stage::TextSpan span, Box&& box) {
    const std::size_t length = layout.text().size();
    const std::size_t begin = std::min<std::size_t>(span.begin, length);
    const std::size_t end = std::min<std::size_t>(span.end, length);
    if (end <= begin) return;
    const std::vector<TextLine>& lines = layout.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        const std::size_t from = std::max(begin, line.begin), to = std::min(end, line.begin + line.length);
        if (from >= to) continue;
        const double x0 = layout.xOf(i, from), x1 = layout.xOf(i, to);
        const double lineX = line.logical.x;
        const double a = left + lineX + std::min(x0, x1);
        const double b = left + lineX + std::max(x0, x1);
        box(a, top + line.logical.y, b - a, line.logical.h);
    }
}

void fill(Painter& painter, const PaintColor& color) {
    painter.setColor(color);
    painter.fill();
    painter.newPath();
}

}  // namespace

void paintTextHighlight(Painter& painter, const TextLayout& layout, double left, double top, stage::TextSpan span) {
    painter.save();
    forEachLineOf(layout, left, top, span, [&painter](double x, double y, double w, double h) {
        roundedBox(painter, x - kPadding, y, w + 2 * kPadding, h, h / 5);
        fill(painter, kFill);
        painter.rectangle(x, y + h - 3, w, 3);
        fill(painter, kUnderline);
    });
    painter.restore();
}

void paintWordMarks(Painter& painter, const TextLayout& layout, double left, double top,
                    const std::vector<stage::WordMark>& marks) {
    painter.save();
    for (const stage::WordMark& mark : marks) {
        const bool heard = mark.kind == stage::WordMarkKind::Heard;
        forEachLineOf(layout, left, top, mark.span, [&painter, heard](double x, double y, double w, double h) {
            if (heard) {
                roundedBox(painter, x - kPadding, y, w + 2 * kPadding, h, h / 5);
                fill(painter, kHeardFill);
            } else {
                painter.rectangle(x, y + h - kMissedBar, w, kMissedBar);
                fill(painter, kMissedColour);
            }
        });
    }
    painter.restore();
}

void highlightBoxes(const TextLayout& layout, double left, double top, stage::TextSpan span,
                    std::vector<MarkBox>& out) {
    forEachLineOf(layout, left, top, span, [&out](double x, double y, double w, double h) {
        out.push_back({x - kPadding, y, w + 2 * kPadding, h});
    });
}

void wordMarkBoxes(const TextLayout& layout, double left, double top, const std::vector<stage::WordMark>& marks,
                   std::vector<MarkBox>& out) {
    for (const stage::WordMark& mark : marks) highlightBoxes(layout, left, top, mark.span, out);
}

}  // namespace render
