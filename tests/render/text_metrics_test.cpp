// The table of text measures the desktop build makes for the builds without pango measures
// text as pango does: every word and every line of the course's texts is as wide, and the
// breaking over it gives the lines the breaking over pango gives.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/load_package.h"
#include "render/cairo/pango_text.h"
#include "render/measured_text.h"
#include "render/text_metrics.h"

namespace render::testing {
namespace {

// The first two tests set the table's measures against pango's over the course's texts: first the
// bare widths, then whole layouts, where one MeasuredTextEngine runs over each measure so that
// only the measures can differ. The package and the table are loaded on first use and shared by
// these tests. The last test needs neither: it writes a small table made in code, reads it back,
// and then gives the reader bad lines.
const content::Package& course() {
    static const content::Package package = content::loadPackage(COURSE_SOURCE_DIR "/course");
    return package;
}

// The table comes from the build folder, so the build must have made it before this runs. If
// reading throws, the static stays unset and the next call tries again.
TabledTextMeasure& tabled() {
    static TabledTextMeasure measure = [] {
        std::ifstream in(COURSE_BINARY_DIR "/text-metrics.tsv");
        return TabledTextMeasure(TextMetrics::read(in, "text-metrics.tsv"));
    }();
    return measure;
}

// The brackets show where lines break: without them "ab" and "c" would compare equal to "a" and
// "bc".
std::string linesOf(const TextLayout& layout) {
    std::string out;
    for (const TextLine& line : layout.lines()) out += "[" + layout.text().substr(line.begin, line.length) + "]";
    return out;
}

// Pango's widths are counted in 1/1024 of a unit: a sum of advances can be that far off.
constexpr double kWidthTolerance = 0.01;

TEST(TextMetrics, TheBuiltTableMeasuresEveryWordAndTextOfTheCourseAsPangoDoes) {
    PangoTextMeasure pango;
    int words = 0;
    for (const stage::Symbol& symbol : course().symbols) {
        if (symbol.kind != stage::SymbolKind::Text || symbol.text.text.empty()) continue;
        const FontSpec font = fontOf(symbol.text);
        std::istringstream split(symbol.text.text);
        for (std::string word; split >> word; ++words)
            ASSERT_NEAR(tabled().width(word, font), pango.width(word, font), kWidthTolerance) << symbol.name << ": " << word;
        // Without a newline, find gives npos and substr takes the whole text. Unlike the single
        // words, this line also measures spaces and what happens between words.
        const std::string firstLine = symbol.text.text.substr(0, symbol.text.text.find('\n'));
        EXPECT_NEAR(tabled().width(firstLine, font), pango.width(firstLine, font), kWidthTolerance) << symbol.name;
        EXPECT_EQ(tabled().extents(font).ascent, pango.extents(font).ascent) << symbol.name;
    }
    EXPECT_GT(words, 1000);
}

TEST(TextMetrics, TheBreakingOverTheTableGivesTheLinesOfTheBreakingOverPango) {
    PangoTextMeasure pango;
    MeasuredTextEngine overPango(pango), overTable(tabled());
    int several = 0;
    for (const stage::Symbol& symbol : course().symbols) {
        if (symbol.kind != stage::SymbolKind::Text) continue;
        const auto expected = overPango.layOut(symbol.text, symbol.text.text);
        const auto actual = overTable.layOut(symbol.text, symbol.text.text);
        several += expected->lines().size() > 1 ? 1 : 0;
        // This must stop the test on a difference, since carets are comparable only when the lines
        // are the same.
        ASSERT_EQ(linesOf(*actual), linesOf(*expected)) << symbol.name;
        const std::string& text = symbol.text.text;
        for (std::size_t at = 0; at <= text.size(); ++at) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character, and no caret stands before
            // them. The end of the text is checked too, and the bound keeps it from being taken
            // for such a byte.
            const bool withinACharacter = at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
            if (!withinACharacter) {
                EXPECT_NEAR(actual->caret(at).x, expected->caret(at).x, kWidthTolerance) << symbol.name << " at " << at;
            }
        }
    }
    EXPECT_GT(several, 50);
}

TEST(TextMetrics, ATableReadsBackAsWrittenAndABadLineIsNamed) {
    TextMetrics metrics;
    FontMetrics& font = metrics.font({"DejaVu Sans", 18.5, true});
    // These numbers are all multiples of an eighth, which doubles hold exactly, so the sums below
    // can be compared without a tolerance.
    font.extents = {17.25, 4.5};
    font.advances[U'A'] = 12.125;
    font.advances[U'V'] = 11.5;
    font.advances[0xE9] = 10.0;
    // Pairs are ordered: AV and VA get different values, so a table that swapped them would be
    // noticed.
    font.kerning[{U'A', U'V'}] = -1.375;
    font.kerning[{U'V', U'A'}] = -1.25;
    font.triples[U"AVA"] = 0.5;
    std::stringstream table;
    metrics.write(table);
    TabledTextMeasure measure(TextMetrics::read(table, "table"));
    const FontSpec face{"DejaVu Sans", 18.5, true};
    EXPECT_EQ(measure.width("AV", face), 12.125 + 11.5 - 1.375);
    EXPECT_EQ(measure.width("VA\xC3\xA9", face), 11.5 + 12.125 - 1.25 + 10.0);
    // A triple's value is added on top of the kerning of both its pairs: 35.75 of advances, less
    // 2.625, plus 0.5, gives 33.125 + 0.5 = 33.625.
    EXPECT_EQ(measure.width("AVA", face), 12.125 + 11.5 + 12.125 - 1.375 - 1.25 + 0.5);
    EXPECT_EQ(measure.extents(face).descent, 4.5);
    // Only the last field differs from the font in the table, and that makes it another font: the
    // lookup throws and does not fall back to the near match.
    EXPECT_THROW(measure.width("A", {"DejaVu Sans", 18.5, false}), std::runtime_error);

    const struct {
        const char* table;
        const char* problem;
    } bad[] = {
        {"advance\t65\t12\n", "table:1: an advance before any font"},
        {"font\tDejaVu Sans\t20\t0\t18\t4\nadvance\t1.5\t12\n", "table:2: \"1.5\" is not a code point"},
        {"font\tDejaVu Sans\t20\t0\t18\t4\n\nkerning\t65\t86\n", "table:3: \"kerning\t65\t86\" is no line of a table "
                                                                  "of text measures"},
        {"font\tDejaVu Sans\tbig\t0\t18\t4\n", "table:1: \"big\" is not a number"},
    };
    for (const auto& c : bad) {
        std::istringstream in(c.table);
        try {
            TextMetrics::read(in, "table");
            // ADD_FAILURE records the miss and lets the remaining tables be tried, where FAIL
            // would leave the test.
            ADD_FAILURE() << c.table << ": read";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.problem);
        }
    }
}

}  // namespace
}  // namespace render::testing
