// A text box's text broken into lines and placed, as both painters draw it, and the questions
// the renderer and the pointer ask of it: where a byte of the text stands (the caret, the
// marks under words) and which byte lies under a point. Coordinates are the layout's own, in
// stage units, its origin at the top-left corner of its first line's box.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/symbol.h"

namespace render {

struct TextBox {
    double x = 0, y = 0, w = 0, h = 0;
};

struct TextLine {
    std::size_t begin = 0, length = 0;  // bytes of the text, the line's break left out
    TextBox logical;                    // the line's box: its advance and the font's height
    double baseline = 0;                // from the layout's top
};

class TextLayout {
public:
    virtual ~TextLayout() = default;

    // The text laid out: the text given, with malformed UTF-8 shown as replacement characters.
    virtual const std::string& text() const = 0;
    virtual const std::vector<TextLine>& lines() const = 0;
    // The boxes of all the ink and of all the lines.
    virtual TextBox ink() const = 0;
    virtual TextBox logical() const = 0;
    // Where the edge before byte `index` stands on line `line`.
    virtual double xOf(std::size_t line, std::size_t index) const = 0;
    // The caret before byte `index`: its x, the top and height of its line (width 0).
    virtual TextBox caret(std::size_t index) const = 0;
    // The byte starting the character under the point, or nullopt when the point misses the
    // lines' boxes.
    virtual std::optional<std::size_t> indexAt(double x, double y) const = 0;
};

class TextLayoutEngine {
public:
    virtual ~TextLayoutEngine() = default;
    // `text` in `def`'s font, broken to `def`'s width when it wraps, and aligned in it.
    virtual std::unique_ptr<TextLayout> layOut(const stage::TextDef& def, const std::string& text) = 0;
};

}  // namespace render
