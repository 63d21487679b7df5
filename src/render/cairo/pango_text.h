// Text laid out by pango for the cairo painter: the lines, the caret and the index under a
// point as pango gives them, and the layout itself, which the painter draws. Layout happens
// with unhinted metrics and unrounded glyph positions, so it does not depend on the pixels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <pango/pangocairo.h>

#include "render/cairo/owned.h"
#include "render/text_layout.h"
#include "render/text_measure.h"

namespace render {

class PangoTextLayout : public TextLayout {
public:
    PangoTextLayout(PangoContext* context, const stage::TextDef& def, const std::string& text);

    const std::string& text() const override { return text_; }
    const std::vector<TextLine>& lines() const override { return lines_; }
    TextBox ink() const override { return ink_; }
    TextBox logical() const override { return logical_; }
    double xOf(std::size_t line, std::size_t index) const override;
    TextBox caret(std::size_t index) const override;
    std::optional<std::size_t> indexAt(double x, double y) const override;

    PangoLayout* pango() const { return layout_.get(); }

private:
    std::string text_;
    Owned<PangoLayout> layout_;
    std::vector<TextLine> lines_;
    TextBox ink_, logical_;
};

// The context every desktop layout and measure is made in.
Owned<PangoContext> unhintedContext();

class PangoTextEngine : public TextLayoutEngine {
public:
    PangoTextEngine() : context_(unhintedContext()) {}
    std::unique_ptr<TextLayout> layOut(const stage::TextDef& def, const std::string& text) override;

private:
    Owned<PangoContext> context_;
};

// Pango's measures of runs on one line, for the breaking that the web build does itself.
class PangoTextMeasure : public TextMeasure {
public:
    PangoTextMeasure() : context_(unhintedContext()) {}
    double width(std::string_view run, const FontSpec& font) override;
    FontExtents extents(const FontSpec& font) override;

private:
    Owned<PangoLayout> layoutIn(const FontSpec& font, std::string_view run);
    Owned<PangoContext> context_;
};

}  // namespace render
