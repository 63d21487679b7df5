// The marks under the parts of a text that behaviour points the reader to: the word being
// spoken (a soft amber box), and the words of a judged take (heard and missed). They are drawn
// before the text's glyphs so the glyphs stay on top, in their own colours whatever colour the
// text is given.
#pragma once

#include <vector>

#include "render/painter.h"
#include "render/text_layout.h"
#include "stage/clip_ref.h"

namespace render {

// `left`, `top`: where the layout's origin stands. The span is clamped to the text.
void paintTextHighlight(Painter& painter, const TextLayout& layout, double left, double top, stage::TextSpan span);
// The words of a judged take: a green box behind each word heard, a coral bar under each word
// missed, so the two differ by shape as well as by colour.
void paintWordMarks(Painter& painter, const TextLayout& layout, double left, double top,
                    const std::vector<stage::WordMark>& marks);

// A box in the layout's coordinates (those the painters above draw in).
struct MarkBox {
    double x = 0, y = 0, w = 0, h = 0;
};
// The boxes, one a line, that the painters above paint for the span or the marks: nothing of
// theirs lies outside them, so a mark that moves changes only the pixels of these boxes.
void highlightBoxes(const TextLayout& layout, double left, double top, stage::TextSpan span,
                    std::vector<MarkBox>& out);
void wordMarkBoxes(const TextLayout& layout, double left, double top, const std::vector<stage::WordMark>& marks,
                   std::vector<MarkBox>& out);

}  // namespace render
