// The bodies of text boxes, sliders and bitmaps: each statement at most once per symbol.
#include "content/package_paths.h"
#include "content/png_check.h"
#include "content/scene_parts.h"
#include "content/text_bounds.h"

namespace content {

namespace {

// A field's limit bounds what one field can hold; more than a page of text is no answer.
constexpr double kMostInputLimit = 10000;

// Reads words 0 and 1 under the same bounds and writes `a` and `b` only when the whole statement
// is still in order, so a bad second number leaves the caller's old pair intact. The dereferences
// below are reached only past the ok() test.
bool readPair(Statement& statement, std::string_view first, std::string_view second, double& a, double& b,
              Bounds bounds = kAnyNumber) {
    auto x = statement.number(0, first, bounds);
    auto y = statement.number(1, second, bounds);
    if (!statement.ok()) return false;
    a = *x, b = *y;
    return true;
}

}  // namespace

// Applies the text attributes the statement carries, straight into `text` and one by one. It also
// reads x, y, w and h, which the `style` statement below does not list among its attributes.
void readTextStyle(Statement& statement, stage::TextDef& text) {
    statement.numberAttribute("x", text.x);
    statement.numberAttribute("y", text.y);
    statement.numberAttribute("w", text.w, kNotNegative);
    statement.numberAttribute("h", text.h, kNotNegative);
    statement.numberAttribute("size", text.size, Bounds{1, 1000});
    statement.colourAttribute("color", text.color);
    if (const Word* font = statement.attribute("font")) {
        if (font->text.empty()) statement.fail("`font` needs a font name");
        text.font = font->text;
    }
    if (const Word* align = statement.attribute("align")) {
        if (align->text == "left") {
            text.align = stage::TextAlign::Left;
        } else if (align->text == "center") {
            text.align = stage::TextAlign::Center;
        } else if (align->text == "right") {
            text.align = stage::TextAlign::Right;
        } else {
            statement.fail("`align` must be left, center or right, not \"" + align->text + "\"");
        }
    }
    // Both flags work one way: `bold` can only switch bold on and `nowrap` can only switch
    // wrapping off. Without them the text keeps what it already held.
    if (statement.flag("bold")) text.bold = true;
    if (statement.flag("nowrap")) text.wrap = false;
}

// Edits the draft's text in place, one statement per call. Each known keyword first passes
// draft.once and then expect, so a repeat is refused before its words are looked at.
void readTextStatement(Statement& statement, SymbolDraft& draft) {
    stage::TextDef& text = draft.symbol.text;
    const std::string& keyword = statement.keyword();
    if (keyword == "box") {
        if (!draft.once(statement) || !statement.expect(4, "box X Y W H")) return;
        auto x = statement.number(0, "X");
        auto y = statement.number(1, "Y");
        auto w = statement.number(2, "W", kNotNegative);
        auto h = statement.number(3, "H", kNotNegative);
        // All four numbers are read before this test, and the box changes as a whole or not at
        // all.
        if (statement.ok()) text.x = *x, text.y = *y, text.w = *w, text.h = *h;
    } else if (keyword == "style") {
        if (!draft.once(statement) ||
            !statement.expect(
                0, "style [size=N] [font=\"NAME\"] [color=#rrggbb] [align=left|center|right] [bold] [nowrap]",
                {"size", "font", "color", "align"}, {"bold", "nowrap"})) {
            return;
        }
        readTextStyle(statement, text);
    } else if (keyword == "string") {
        if (!draft.once(statement) || !statement.expect(1, "string \"TEXT\"")) return;
        // textProblem answers with a message, and an empty message means the text is acceptable.
        // The string is stored only after that.
        if (const std::string problem = textProblem(statement.arg(0).text); !problem.empty()) return statement.fail(problem);
        text.text = statement.arg(0).text;
    } else if (keyword == "input") {
        if (!draft.once(statement) || !statement.expect(0, "input [limit=CHARACTERS]", {"limit"})) return;
        // The default stands when the line gives no `limit`, so a bare `input` is complete.
        double limit = static_cast<double>(stage::kDefaultInputLimit);
        statement.numberAttribute("limit", limit, Bounds{1, kMostInputLimit});
        // The round trip through an integer exposes fractions: 12.5 becomes 12 and no longer
        // matches, while 12 comes back as 12.
        if (limit != static_cast<double>(static_cast<std::size_t>(limit)))
            return statement.fail("`limit` must be a whole number of characters");
        // Stops a limit that could not be read or lies out of bounds from turning the box into an
        // input field.
        if (!statement.ok()) return;
        text.input = true;
        text.limit = static_cast<std::size_t>(limit);
    } else if (keyword == "background") {
        if (!draft.once(statement) || !statement.expect(1, "background PAINT")) return;
        if (auto paint = statement.paint(0)) text.background = *paint;
    } else {
        reportMisplaced(statement, draft);
    }
}

// `range` and `value` may come in either order; the two branches settle between them which value
// the slider ends with.
void readSliderStatement(Statement& statement, SymbolDraft& draft) {
    stage::SliderDef& slider = draft.symbol.slider;
    const std::string& keyword = statement.keyword();
    if (keyword == "size") {
        if (draft.once(statement) && statement.expect(2, "size W H"))
            readPair(statement, "W", "H", slider.w, slider.h, kNotNegative);
    } else if (keyword == "range") {
        if (!draft.once(statement) || !statement.expect(2, "range MIN MAX")) return;
        // The ends go into locals first so that the slider keeps its old range when the new one is
        // refused. Equal ends are refused too: `range 5 5` fails.
        double least = 0, most = 0;
        if (!readPair(statement, "MIN", "MAX", least, most)) return;
        if (least >= most) return statement.fail("the range's MIN must be below its MAX");
        slider.minimum = least, slider.maximum = most;
        // Without a `value` line the slider starts at its maximum: `range 0 10` alone gives 10. If
        // `value 3` came earlier, 3 is kept; if it comes later, it replaces the 10.
        if (!draft.singleLines.contains("value")) slider.value = most;
    } else if (keyword == "value") {
        if (!draft.once(statement) || !statement.expect(1, "value V")) return;
        if (auto value = statement.number(0, "the value")) slider.value = *value;
    } else if (keyword == "colors") {
        if (!draft.once(statement) ||
            !statement.expect(0, "colors [track=#rrggbb] [thumb=#rrggbb]", {"track", "thumb"}))
            return;
        statement.colourAttribute("track", slider.track);
        statement.colourAttribute("thumb", slider.thumb);
    } else {
        reportMisplaced(statement, draft);
    }
}

// Takes the scene state as well as the draft because the picture's path is resolved against the
// package folder.
void readBitmapStatement(Statement& statement, SymbolDraft& draft, SceneState& state) {
    stage::BitmapDef& bitmap = draft.symbol.bitmap;
    const std::string& keyword = statement.keyword();
    if (keyword == "file") {
        if (!draft.once(statement) || !statement.expect(1, "file \"PICTURE\"")) return;
        // The checks run from path to file to PNG content, each only when the one before passed,
        // so pngProblem is never given a path that plainFileProblem refused.
        InsidePath path = resolveInside(state.package.folder, statement.arg(0).text);
        if (!path.error.empty()) return statement.fail(path.error);
        if (const std::string problem = plainFileProblem(path.file); !problem.empty())
            return statement.fail("picture \"" + path.shown + "\" " + problem);
        if (const std::string problem = pngProblem(path.file); !problem.empty())
            return statement.fail("picture \"" + path.shown + "\": " + problem);
        // Only the resolved path is kept, while the messages above use the shown form. The
        // picture's own dimensions are not taken over here; width and height come from the `size`
        // statement.
        bitmap.file = path.file.string();
    } else if (keyword == "size") {
        if (draft.once(statement) && statement.expect(2, "size W H"))
            readPair(statement, "W", "H", bitmap.w, bitmap.h, kNotNegative);
    } else {
        reportMisplaced(statement, draft);
    }
}

}  // namespace content
