// Text laid out from a platform's measures alone (text_measure.h): paragraphs broken greedily
// into lines at the break opportunities that fit the box's width, a word too long for a line
// of its own broken between characters, spaces at a line's end allowed past the width; lines
// stacked one font height apart and aligned in the box. The caret and index queries measure
// the line's text up to the byte in question, so they agree with the breaking.
#pragma once

#include <memory>

#include "render/text_layout.h"
#include "render/text_measure.h"

namespace render {

class MeasuredTextEngine : public TextLayoutEngine {
public:
    explicit MeasuredTextEngine(TextMeasure& measure) : measure_(measure) {}

    std::unique_ptr<TextLayout> layOut(const stage::TextDef& def, const std::string& text) override;

private:
    TextMeasure& measure_;
};

// The font a layout made by a MeasuredTextEngine is set in, so a painter can draw its lines in
// it; nullptr for a layout of another engine.
const FontSpec* measuredFontOf(const TextLayout& layout);

}  // namespace render
