// Text measures kept as a table: for each font the course sets text in, how high it stands, how
// far each character advances, and how much each pair of characters is kerned. A program with
// no font library and no browser (the web build's simulator under node) measures text from
// this table, made on the desktop from pango's own measures, and so breaks lines and places
// carets as the desktop does. A run's width is the sum of its characters' advances, its pairs'
// kerning and its ligatures' triples; a character the table lacks advances as U+FFFD does.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "render/text_measure.h"

namespace render {

struct FontMetrics {
    FontExtents extents;
    std::map<char32_t, double> advances;
    std::map<std::pair<char32_t, char32_t>, double> kerning;  // only pairs that are kerned
    // What three characters in a row add beyond their two pairs' kerning: a ligature ("ffi").
    // Only runs whose both pairs are kerned (a ligature's pairs are) can have it.
    std::map<std::u32string, double> triples;
};

class TextMetrics {
public:
    // Reads a table as write() writes it; throws std::runtime_error naming the line at fault.
    static TextMetrics read(std::istream& in, const std::string& name);
    void write(std::ostream& out) const;

    FontMetrics& font(const FontSpec& face) { return fonts_[keyOf(face)]; }
    const FontMetrics* find(const FontSpec& face) const;
    std::size_t fontCount() const { return fonts_.size(); }

private:
    using Key = std::tuple<std::string, double, bool>;
    static Key keyOf(const FontSpec& face) { return {face.family, face.size, face.bold}; }
    std::map<Key, FontMetrics> fonts_;
};

// The code points of well-formed UTF-8 `text`, each ill-formed byte as U+FFFD.
std::u32string codePoints(std::string_view text);

// Measures from a table; a font the table lacks is a std::runtime_error naming it.
class TabledTextMeasure : public TextMeasure {
public:
    explicit TabledTextMeasure(TextMetrics metrics) : metrics_(std::move(metrics)) {}
    double width(std::string_view run, const FontSpec& font) override;
    FontExtents extents(const FontSpec& font) override;

private:
    const FontMetrics& metricsOf(const FontSpec& font) const;
    TextMetrics metrics_;
};

// Makes the table for `fonts` from another measure (pango's, on the desktop): the advance of
// every character of `characters`, and the kerning of every pair of them that is kerned.
template <class Fonts>
TextMetrics tabulate(TextMeasure& measure, const Fonts& fonts, std::u32string_view characters);

}  // namespace render

#include "render/text_metrics_tabulate.h"
