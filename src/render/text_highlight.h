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

}  // namespace render
