// One statement of a scene file or package.course: its keyword, positional words, flag words
// and attributes, with the reading and checking that every statement shares. Each read that
// fails reports a problem and marks the statement bad, so that it is skipped whole.
#pragma once

#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/diagnostics.h"
#include "content/line_lexer.h"
#include "stage/symbol.h"

namespace content {

struct Bounds {
    double least = std::numeric_limits<double>::lowest();
    double most = std::numeric_limits<double>::max();
};
inline constexpr Bounds kAnyNumber{};
inline constexpr Bounds kNotNegative{0, std::numeric_limits<double>::max()};
inline constexpr Bounds kUnitRange{0, 1};

class Statement {
public:
    Statement(std::vector<Word> words, SourceLocation where, Diagnostics& diagnostics);

    const std::string& keyword() const { return words_.front().text; }
    const SourceLocation& where() const { return where_; }
    bool ok() const { return ok_; }

    // Checks the statement's form: exactly `count` positional words after the keyword, then
    // only the listed flag words, only attributes with the listed keys, none twice.
    bool expect(std::size_t count, std::string_view usage, std::initializer_list<std::string_view> keys = {},
                std::initializer_list<std::string_view> flags = {});

    // Positional words after the keyword (flag words included); `arg` needs index < argCount().
    std::size_t argCount() const { return positional_.size(); }
    const Word& arg(std::size_t index) const { return *positional_[index]; }
    bool flag(std::string_view name) const;
    const Word* attribute(std::string_view key) const;

    // Positional reads; `what` names the value in the message.
    std::optional<double> number(std::size_t index, std::string_view what, Bounds bounds = kAnyNumber);
    std::optional<int> frame(std::size_t index, int frameCount);
    std::optional<stage::FrameSpan> span(std::size_t index, int frameCount);
    std::optional<stage::Paint> paint(std::size_t index);
    std::optional<std::string> name(std::size_t index, std::string_view what);

    // Attribute reads: leave `into` as it is when the attribute is absent.
    void numberAttribute(std::string_view key, double& into, Bounds bounds = kAnyNumber);
    void spanAttribute(std::string_view key, stage::FrameSpan& into, int frameCount);
    void colourAttribute(std::string_view key, stage::Rgba& into);
    void paintAttribute(std::string_view key, stage::Paint& into);

    void fail(std::string message);

private:
    std::optional<double> checkedNumber(const Word& word, std::string_view what, Bounds bounds);
    std::optional<stage::FrameSpan> checkedSpan(const Word& word, int frameCount);
    std::optional<stage::Paint> checkedPaint(const Word& word);

    std::vector<Word> words_;
    std::vector<const Word*> positional_;
    SourceLocation where_;
    Diagnostics* diagnostics_;
    bool ok_ = true;
};

// Names of symbols and instances: letters, digits, `_`, `-` and `.`; they never hold `/`,
// which joins instance names into paths.
bool isValidName(std::string_view name);

}  // namespace content
