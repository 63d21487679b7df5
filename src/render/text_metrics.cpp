/*
 * Writes the table of text measures as tab-separated lines, reads it back, and measures runs of
 * text from it. A font line in the table picks the font that the lines after it add to, so the
 * order of lines carries meaning. Reading fills the table through font(), which makes an entry it
 * does not have; measuring goes through find(), which makes nothing, so an untabled font ends in
 * an exception. Text is turned into code points before it is measured, as the advances, kerning
 * and triples are keyed by them.
 */
#include "render/text_metrics.h"

#include <stdexcept>
#include <vector>

#include "text/real_number.h"
#include "text/utf8.h"

namespace render {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The result has one cell more than the line has tabs: an empty line gives one empty cell, and a
// trailing tab gives an empty last one. read() relies on this count to accept a line. The cells
// are views into `line`, which must outlive them unchanged.
std::vector<std::string_view> cellsOf(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return cells;
        start = tab + 1;
    }
}

}  // namespace

// The ranges pick the shortest UTF-8 form. U+00E9 takes the two-byte branch: 0xE9 >> 6 is 3,
// giving 0xC3, and its low six bits, 0x29, give 0xA9.
std::string utf8Of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::u32string codePoints(std::string_view text) {
    std::u32string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = text::sequenceLength(text, at);
        if (length == 0) {
            out += kReplacement;
            // Moving on by a single byte lets a good sequence right after the bad byte still be
            // decoded, and keeps the loop from standing still on a length of zero.
            ++at;
            continue;
        }
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
        // The lead byte's own bits: all of it alone, fewer the longer the sequence.
        char32_t c = byte(0) & (length == 1 ? 0x7F : length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        // Each following byte adds six bits. For E2 82 AC the lead leaves 2, the next byte makes
        // it 0x82, and the last makes it 0x20AC.
        for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (byte(i) & 0x3F);
        out += c;
        at += length;
    }
    return out;
}

// The table, a line a fact, cells apart by tabs:
//   font FAMILY SIZE BOLD ASCENT DESCENT     the font the lines below it are of
//   advance CODEPOINT WIDTH
//   kerning FIRST SECOND ADJUSTMENT
//   triple FIRST SECOND THIRD ADJUSTMENT
void TextMetrics::write(std::ostream& out) const {
    out << "# Text measures of the course's fonts, made from pango's on the desktop.\n";
    for (const auto& [key, font] : fonts_) {
        const auto& [family, size, bold] = key;
        out << "font\t" << family << '\t' << text::shortestReal(size) << '\t' << (bold ? 1 : 0) << '\t'
            << text::shortestReal(font.extents.ascent) << '\t' << text::shortestReal(font.extents.descent) << '\n';
        // Characters go out as decimal numbers, so a tab or a line break among them cannot be
        // mistaken for the table's own separators.
        for (const auto& [c, advance] : font.advances)
            out << "advance\t" << static_cast<std::uint32_t>(c) << '\t' << text::shortestReal(advance) << '\n';
        for (const auto& [pair, kerning] : font.kerning)
            out << "kerning\t" << static_cast<std::uint32_t>(pair.first) << '\t'
                << static_cast<std::uint32_t>(pair.second) << '\t' << text::shortestReal(kerning) << '\n';
        for (const auto& [run, triple] : font.triples) {
            out << "triple";
            for (const char32_t c : run) out << '\t' << static_cast<std::uint32_t>(c);
            out << '\t' << text::shortestReal(triple) << '\n';
        }
    }
}

TextMetrics TextMetrics::read(std::istream& in, const std::string& name) {
    TextMetrics metrics;
    // Null until the first font line, which the checks below use to refuse measures that belong to
    // no font. It points into the map, whose entries stay where they are as others are added.
    FontMetrics* font = nullptr;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines and # lines are skipped, so an error names the line's true
        // place in the text.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string_view> cells = cellsOf(line);
        const auto fail = [&](const std::string& what) {
            throw std::runtime_error(name + ":" + std::to_string(number) + ": " + what);
        };
        const auto real = [&](std::size_t i) {
            const std::optional<double> value = text::wholeReal(cells[i]);
            if (!value) fail("\"" + text::shownExcerpt(cells[i]) + "\" is not a number");
            return *value;
        };
        const auto codePoint = [&](std::size_t i) {
            const double value = real(i);
            // The range is tested first because converting a negative or too large double to an
            // integer is undefined. The last test refuses fractions: 65.5 becomes 65, which
            // differs.
            if (value < 0 || value > 0x10FFFF || value != static_cast<double>(static_cast<std::uint32_t>(value)))
                fail("\"" + text::shownExcerpt(cells[i]) + "\" is not a code point");
            return static_cast<char32_t>(value);
        };
        if (cells[0] == "font" && cells.size() == 6) {
            // A font named a second time goes on filling the entry it already has, with its
            // extents replaced by the later line's.
            font = &metrics.font({std::string(cells[1]), real(2), real(3) != 0});
            font->extents = {real(4), real(5)};
        } else if (cells[0] == "advance" && cells.size() == 3) {
            if (!font) fail("an advance before any font");
            font->advances[codePoint(1)] = real(2);
        } else if (cells[0] == "kerning" && cells.size() == 4) {
            if (!font) fail("a kerning before any font");
            font->kerning[{codePoint(1), codePoint(2)}] = real(3);
        } else if (cells[0] == "triple" && cells.size() == 5) {
            if (!font) fail("a triple before any font");
            font->triples[{codePoint(1), codePoint(2), codePoint(3)}] = real(4);
        } else {
            fail("\"" + text::shownExcerpt(line) + "\" is no line of a table of text measures");
        }
    }
    return metrics;
}

// Family, size and boldness must match exactly; a font tabled at size 20 is not found at 20.5, and
// no near size stands in for it.
const FontMetrics* TextMetrics::find(const FontSpec& face) const {
    const auto found = fonts_.find(keyOf(face));
    return found == fonts_.end() ? nullptr : &found->second;
}

const FontMetrics& TabledTextMeasure::metricsOf(const FontSpec& font) const {
    const FontMetrics* metrics = metrics_.find(font);
    if (!metrics)
        throw std::runtime_error("the table of text measures has no font \"" + font.family + "\" at " +
                                 text::shortestReal(font.size) + (font.bold ? ", bold" : ""));
    return *metrics;
}

// Say f advances 5 and i 3, ff is kerned by -1, fi by -0.5, and the triple ffi adds 0.25. The sum
// runs 5, then 9, then 11.5, and ends at 11.75. An empty run is 0 wide, but its font must still be
// in the table.
double TabledTextMeasure::width(std::string_view run, const FontSpec& font) {
    const FontMetrics& metrics = metricsOf(font);
    const auto advanceOf = [&metrics](char32_t c) {
        auto found = metrics.advances.find(c);
        // If the table lacks U+FFFD too, the character adds no width rather than failing.
        if (found == metrics.advances.end()) found = metrics.advances.find(kReplacement);
        return found == metrics.advances.end() ? 0.0 : found->second;
    };
    double width = 0;
    const std::u32string characters = codePoints(run);
    bool pairKerned = false;  // whether the pair before this character is kerned
    for (std::size_t i = 0; i < characters.size(); ++i) {
        width += advanceOf(characters[i]);
        if (i == 0) continue;
        const auto kerned = metrics.kerning.find({characters[i - 1], characters[i]});
        const bool kernedHere = kerned != metrics.kerning.end();
        if (kernedHere) width += kerned->second;
        if (kernedHere && pairKerned) {
            // Both pairs being kerned means this is at least the third character, since the first
            // one leaves pairKerned false; so i - 2 cannot go below zero.
            const auto triple = metrics.triples.find(characters.substr(i - 2, 3));
            if (triple != metrics.triples.end()) width += triple->second;
        }
        pairKerned = kernedHere;
    }
    return width;
}

FontExtents TabledTextMeasure::extents(const FontSpec& font) { return metricsOf(font).extents; }

}  // namespace render
