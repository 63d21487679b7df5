// How a table of text metrics is made from another measure (text_metrics.h).
#pragma once

#include <cmath>
#include <string>

namespace render {

// Declared here because the template below calls it; the body is in text_metrics.cpp.
std::string utf8Of(char32_t c);

// Measures single characters, then pairs, then runs of three, and keeps at each step just what the
// shorter ones leave unexplained, so that TabledTextMeasure::width() can add the parts up again. A
// pair measured at 9 whose advances are 5 and 5 gets a kerning of -1.
template <class Fonts>
TextMetrics tabulate(TextMeasure& measure, const Fonts& fonts, std::u32string_view characters) {
    // Kerning smaller than this is the measure's own rounding, not the font's.
    constexpr double kLeastKerning = 1e-6;
    TextMetrics metrics;
    for (const FontSpec& face : fonts) {
        FontMetrics& font = metrics.font(face);
        font.extents = measure.extents(face);
        // The advances must be complete before the pairs, which subtract both characters'
        // advances; a missing one would be read as 0.
        for (const char32_t c : characters) font.advances[c] = measure.width(utf8Of(c), face);
        for (const char32_t first : characters) {
            for (const char32_t second : characters) {
                const double pair = measure.width(utf8Of(first) + utf8Of(second), face);
                const double kerning = pair - font.advances[first] - font.advances[second];
                if (std::abs(kerning) > kLeastKerning) font.kerning[{first, second}] = kerning;
            }
        }
        // Going from kerned pair to kerned pair spares measuring every run of three, and matches
        // width(), which looks up a triple just when both its pairs are kerned.
        for (const auto& [firstPair, firstKerning] : font.kerning) {
            const auto [first, second] = firstPair;
            for (const char32_t third : characters) {
                const auto secondPair = font.kerning.find({second, third});
                if (secondPair == font.kerning.end()) continue;
                const double run = measure.width(utf8Of(first) + utf8Of(second) + utf8Of(third), face);
                const double triple = run - font.advances[first] - font.advances[second] - font.advances[third] -
                                      firstKerning - secondPair->second;
                if (std::abs(triple) > kLeastKerning) font.triples[{first, second, third}] = triple;
            }
        }
    }
    return metrics;
}

}  // namespace render
