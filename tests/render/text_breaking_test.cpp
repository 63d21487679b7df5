// The line breaking that the web build does over a platform's text measures agrees with
// pango's own layout, for every text field of the course: the same lines, aligned in the same
// places, and the caret before every character within a pixel of pango's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/load_package.h"
#include "render/cairo/pango_text.h"
#include "render/measured_text.h"
#include "render/text_layouts.h"

namespace render::testing {
namespace {

const content::Package& course() {
    static const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    return package;
}

std::string linesOf(const TextLayout& layout) {
    std::string out;
    for (const TextLine& line : layout.lines()) out += "[" + layout.text().substr(line.begin, line.length) + "]";
    return out;
}

double offsetOf(const stage::TextDef& def, std::unique_ptr<TextLayout> layout) {
    LaidText laid;
    laid.def = &def;
    laid.layout = std::move(layout);
    placeInBox(laid);
    return laid.offsetX;
}

// Pango places glyphs with the kerning of whole runs; the breaking measures a character with
// the one before it, which leaves the caret at most this far from pango's at the course's sizes.
constexpr double kCaretTolerance = 1.25;
constexpr double kBoxTolerance = 0.01;

TEST(TextBreaking, BreaksEveryTextOfTheCourseAsPangoDoes) {
    PangoTextEngine pango;
    PangoTextMeasure measure;
    MeasuredTextEngine measured(measure);
    int fields = 0, severalLines = 0;
    for (const stage::Symbol& symbol : course().symbols) {
        if (symbol.kind != stage::SymbolKind::Text) continue;
        const stage::TextDef& def = symbol.text;
        ++fields;
        const auto expected = pango.layOut(def, def.text);
        const auto actual = measured.layOut(def, def.text);
        severalLines += expected->lines().size() > 1 ? 1 : 0;
        ASSERT_EQ(linesOf(*actual), linesOf(*expected)) << symbol.name << ", " << def.w << " wide at " << def.size;
        for (std::size_t i = 0; i < expected->lines().size(); ++i) {
            const TextLine& want = expected->lines()[i];
            const TextLine& got = actual->lines()[i];
            EXPECT_NEAR(got.logical.x, want.logical.x, kBoxTolerance) << symbol.name << " line " << i;
            EXPECT_NEAR(got.logical.y, want.logical.y, kBoxTolerance) << symbol.name << " line " << i;
            EXPECT_NEAR(got.logical.h, want.logical.h, kBoxTolerance) << symbol.name << " line " << i;
            EXPECT_NEAR(got.baseline, want.baseline, kBoxTolerance) << symbol.name << " line " << i;
        }
        EXPECT_NEAR(offsetOf(def, measured.layOut(def, def.text)), offsetOf(def, pango.layOut(def, def.text)),
                    kBoxTolerance)
            << symbol.name;
        for (std::size_t at = 0; at <= def.text.size(); ++at) {
            if (at < def.text.size() && (static_cast<unsigned char>(def.text[at]) & 0xC0) == 0x80) continue;
            const TextBox want = expected->caret(at), got = actual->caret(at);
            EXPECT_NEAR(got.x, want.x, kCaretTolerance) << symbol.name << " before byte " << at;
            EXPECT_NEAR(got.y, want.y, kBoxTolerance) << symbol.name << " before byte " << at;
        }
    }
    // The course's fields, and enough of them wrapped onto several lines to mean something.
    EXPECT_GT(fields, 1000);
    EXPECT_GT(severalLines, 50);
}

// The byte under a point is the character pango finds there, wherever it is not within the
// caret tolerance of that character's edges.
TEST(TextBreaking, FindsTheCharacterUnderAPointAsPangoDoes) {
    PangoTextEngine pango;
    PangoTextMeasure measure;
    MeasuredTextEngine measured(measure);
    int probed = 0;
    for (const stage::Symbol& symbol : course().symbols) {
        if (symbol.kind != stage::SymbolKind::Text || symbol.text.text.empty() || symbol.name.find("sentence#") == 0)
            continue;
        const stage::TextDef& def = symbol.text;
        const auto expected = pango.layOut(def, def.text);
        const auto actual = measured.layOut(def, def.text);
        for (std::size_t i = 0; i < expected->lines().size(); ++i) {
            const TextLine& line = expected->lines()[i];
            const double y = line.logical.y + line.logical.h / 2;
            for (double x = line.logical.x + 0.5; x < line.logical.x + line.logical.w; x += 3) {
                const std::optional<std::size_t> want = expected->indexAt(x, y);
                if (!want) continue;
                const double left = line.logical.x + expected->xOf(i, *want);
                const std::size_t next = std::min(def.text.size(), *want + 1);
                const double right = line.logical.x + expected->xOf(i, next);
                if (x - left < kCaretTolerance || right - x < kCaretTolerance) continue;
                EXPECT_EQ(actual->indexAt(x, y), want) << symbol.name << " at " << x << "," << y;
                ++probed;
            }
        }
        EXPECT_FALSE(actual->indexAt(-1, 1)) << symbol.name << ": left of the text";
        EXPECT_FALSE(actual->indexAt(1, expected->logical().h + 1)) << symbol.name << ": below the text";
    }
    EXPECT_GT(probed, 1000);
}

}  // namespace
}  // namespace render::testing
