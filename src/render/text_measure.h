// The few measures of text that every painter's platform gives (a browser's canvas as much as
// a font library): how far a run of text advances in a font, and how high the font stands.
// Line breaking and the caret and index queries are built on these alone (measured_text.h).
#pragma once

#include <string>
#include <string_view>

#include "stage/symbol.h"

namespace render {

struct FontSpec {
    std::string family;
    double size = 20;  // stage units
    bool bold = false;
    bool operator==(const FontSpec&) const = default;
};

// The font a text box is drawn in; an empty family means the course's own.
FontSpec fontOf(const stage::TextDef& def);

struct FontExtents {
    double ascent = 0, descent = 0;  // above and below the baseline, both positive
};

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The advance of `run` (well-formed UTF-8, no line break in it) set on one line.
    virtual double width(std::string_view run, const FontSpec& font) = 0;
    virtual FontExtents extents(const FontSpec& font) = 0;
};

}  // namespace render
