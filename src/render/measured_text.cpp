// The greedy breaking and the queries over measured runs.
#include "render/measured_text.h"

#include <algorithm>
#include <map>
#include <utility>
#include <string_view>

#include "render/line_breaks.h"
#include "text/utf8.h"

namespace render {

namespace {

std::size_t trimmedEnd(std::string_view text, std::size_t begin, std::size_t end) {
    while (end > begin && isBreakSpace(text[end - 1])) --end;
    return end;
}

class MeasuredLayout : public TextLayout {
public:
    MeasuredLayout(TextMeasure& measure, const stage::TextDef& def, const std::string& text)
        : measure_(measure), font_(fontOf(def)), text_(text::wellFormed(text)) {
        const FontExtents extents = measure_.extents(font_);
        const double height = extents.ascent + extents.descent;
        for (const Paragraph& paragraph : paragraphsOf(text_)) {
            if (def.wrap)
                breakParagraph(paragraph, def.w);
            else
                add(paragraph.begin, paragraph.end);
        }
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            TextLine& line = lines_[i];
            line.logical.y = double(i) * height;
            line.logical.h = height;
            line.baseline = line.logical.y + extents.ascent;
            if (def.wrap && def.align == stage::TextAlign::Center) line.logical.x = (def.w - line.logical.w) / 2;
            if (def.wrap && def.align == stage::TextAlign::Right) line.logical.x = def.w - line.logical.w;
        }
        bool first = true;
        for (const TextLine& line : lines_) {
            // Ink is not measured: the lines' boxes without their end spaces stand for it.
            const double inkWidth = run(line.begin, trimmedEnd(text_, line.begin, line.begin + line.length));
            unite(logical_, {line.logical.x, line.logical.y, line.logical.w, line.logical.h}, first);
            if (inkWidth > 0) unite(ink_, {line.logical.x, line.logical.y, inkWidth, line.logical.h}, inkEmpty_);
            first = false;
        }
    }

    const std::string& text() const override { return text_; }
    const FontSpec& font() const { return font_; }
    const std::vector<TextLine>& lines() const override { return lines_; }
    TextBox ink() const override { return ink_; }
    TextBox logical() const override { return logical_; }

    // The run up to the character at `index` and that character, less the character alone:
    // the pair kerned across the edge moves the edge as it moves the glyph after it.
    double xOf(std::size_t line, std::size_t index) const override {
        const TextLine& at = lines_.at(line);
        const std::size_t end = at.begin + at.length;
        index = std::clamp(index, at.begin, end);
        if (index == at.begin) return 0;
        if (index == end) return run(at.begin, end);
        const std::size_t next = index + std::max<std::size_t>(1, text::sequenceLength(text_, index));
        return run(at.begin, next) - run(index, next);
    }

    TextBox caret(std::size_t index) const override {
        index = std::min(index, text_.size());
        std::size_t line = 0;
        while (line + 1 < lines_.size() && lines_[line + 1].begin <= index) ++line;
        const TextLine& at = lines_[line];
        return {at.logical.x + xOf(line, index), at.logical.y, 0, at.logical.h};
    }

    std::optional<std::size_t> indexAt(double x, double y) const override {
        const auto found = std::find_if(lines_.begin(), lines_.end(), [y](const TextLine& line) {
            return y >= line.logical.y && y < line.logical.y + line.logical.h;
        });
        if (found == lines_.end()) return std::nullopt;
        const double along = x - found->logical.x;
        if (along < 0 || along >= found->logical.w) return std::nullopt;
        const std::string_view line(text_.data() + found->begin, found->length);
        const std::vector<std::size_t> starts = characterStarts(line);
        const auto number = static_cast<std::size_t>(found - lines_.begin());
        for (std::size_t i = 0; i + 1 < starts.size(); ++i)
            if (along < xOf(number, found->begin + starts[i + 1])) return found->begin + starts[i];
        return std::nullopt;
    }

private:
    // The advance of the text's bytes from `begin` to `end`, `end` taken back to the start
    // of the character it falls in.
    double run(std::size_t begin, std::size_t end) const {
        while (end > begin && end < text_.size() && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
        if (end <= begin) return 0;
        // Queries measure the same runs again and again (each edge of a line as a point moves
        // along it); a platform's measure is far dearer than a look-up.
        const auto [known, added] = widths_.try_emplace({begin, end}, 0.0);
        if (added) known->second = measure_.width(std::string_view(text_).substr(begin, end - begin), font_);
        return known->second;
    }
    bool fits(std::size_t begin, std::size_t end, double width) const {
        return run(begin, trimmedEnd(text_, begin, end)) <= width;
    }

    // A line that wrapped ends in the spaces it broke at; its box leaves them out, so it is
    // aligned by its words alone. A paragraph's last line keeps all it holds.
    void add(std::size_t begin, std::size_t end, bool wrapped = false) {
        TextLine& line = lines_.emplace_back();
        line.begin = begin;
        line.length = end - begin;
        line.logical.w = run(begin, wrapped ? trimmedEnd(text_, begin, end) : end);
    }

    void breakParagraph(const Paragraph& paragraph, double width) {
        const std::string_view text = std::string_view(text_).substr(paragraph.begin, paragraph.end - paragraph.begin);
        std::vector<std::size_t> breaks = breakOpportunities(text);
        for (std::size_t& at : breaks) at += paragraph.begin;
        breaks.push_back(paragraph.end);
        std::size_t start = paragraph.begin;
        auto next = breaks.begin();
        while (true) {
            // The furthest break whose line fits; widths grow with the line, so the search stops
            // at the first that does not.
            auto fitting = breaks.end();
            for (auto candidate = next; candidate != breaks.end() && fits(start, *candidate, width); ++candidate)
                fitting = candidate;
            if (fitting != breaks.end()) {
                add(start, *fitting, *fitting != paragraph.end);
                start = *fitting;
                if (start == paragraph.end) return;
                next = fitting + 1;
                continue;
            }
            // The next word alone is wider than the line: it is broken after the last character
            // that fits, and after its first character at least.
            const std::size_t wordEnd = *next;
            const std::string_view word = std::string_view(text_).substr(start, wordEnd - start);
            const std::vector<std::size_t> starts = characterStarts(word);
            std::size_t cut = start + starts[1];
            for (std::size_t i = 2; i < starts.size() && fits(start, start + starts[i], width); ++i) cut = start + starts[i];
            add(start, cut, cut != paragraph.end);
            start = cut;
            if (start == paragraph.end) return;
            while (*next <= start) ++next;
        }
    }

    static void unite(TextBox& box, const TextBox& with, bool& empty) {
        if (empty) {
            box = with;
            empty = false;
            return;
        }
        const double left = std::min(box.x, with.x), top = std::min(box.y, with.y);
        const double right = std::max(box.x + box.w, with.x + with.w);
        const double bottom = std::max(box.y + box.h, with.y + with.h);
        box = {left, top, right - left, bottom - top};
    }

    TextMeasure& measure_;
    FontSpec font_;
    std::string text_;
    std::vector<TextLine> lines_;
    TextBox ink_, logical_;
    bool inkEmpty_ = true;
    mutable std::map<std::pair<std::size_t, std::size_t>, double> widths_;
};

}  // namespace

FontSpec fontOf(const stage::TextDef& def) {
    return {def.font.empty() ? "DejaVu Sans" : def.font, def.size, def.bold};
}

const FontSpec* measuredFontOf(const TextLayout& layout) {
    const auto* measured = dynamic_cast<const MeasuredLayout*>(&layout);
    return measured ? &measured->font() : nullptr;
}

std::unique_ptr<TextLayout> MeasuredTextEngine::layOut(const stage::TextDef& def, const std::string& text) {
    return std::make_unique<MeasuredLayout>(measure_, def, text);
}

}  // namespace render
