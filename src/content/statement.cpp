// Reading the words of one statement into values, with messages that name the statement,
// the attribute and the text that was found.
#include "content/statement.h"

#include <algorithm>

#include "content/value_syntax.h"

namespace content {

namespace {

// Gives the scene readers checked access to the words of one statement. The constructor sorts out
// the positional words, expect checks the overall form, and the typed reads then parse single
// words and test their ranges. Positional and attribute reads share the checked helpers, so both
// give the same messages. Every refusal goes through fail, which reports it at the statement's
// place and clears ok_ for good.
std::string quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string showNumber(double value) {
    std::string text = std::to_string(value);
    // to_string writes six decimals, so 0.500000 becomes 0.5 and 1.000000 becomes `1.`, whose
    // point is then dropped. The point stops the trimming, which keeps the zeros of 100.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

bool isValidName(std::string_view name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

Statement::Statement(std::vector<Word> words, SourceLocation where, Diagnostics& diagnostics)
    : words_(std::move(words)), where_(std::move(where)), diagnostics_(&diagnostics) {
    // Starts at 1 to leave out the keyword. The pointers refer into words_, so words_ must not
    // grow or be replaced after this loop.
    for (std::size_t i = 1; i < words_.size(); ++i) {
        if (!words_[i].isAttribute()) positional_.push_back(&words_[i]);
    }
}

void Statement::fail(std::string message) {
    diagnostics_->report(where_, std::move(message));
    ok_ = false;
}

bool Statement::expect(std::size_t count, std::string_view usage, std::initializer_list<std::string_view> keys,
                       std::initializer_list<std::string_view> flags) {
    auto listed = [](std::initializer_list<std::string_view> list, std::string_view text) {
        return std::find(list.begin(), list.end(), text) != list.end();
    };
    // Checks stop at the first fault, so one call reports at most one problem. The count comes
    // first because callers go on to read arg(0) up to arg(count - 1).
    if (positional_.size() < count) {
        fail("`" + keyword() + "` needs more words: " + std::string(usage));
        return false;
    }
    for (std::size_t i = count; i < positional_.size(); ++i) {
        const Word& extra = *positional_[i];
        // A quoted word is never taken for a flag, so "bold" in quotes is an unexpected word even
        // where bold is allowed; flag() follows the same rule.
        if (extra.quoted || !listed(flags, extra.text)) {
            fail("unexpected " + quote(extra.text) + " in `" + keyword() + "`: " + std::string(usage));
            return false;
        }
    }
    for (std::size_t i = 1; i < words_.size(); ++i) {
        const Word& word = words_[i];
        if (!word.isAttribute()) continue;
        if (!listed(keys, word.key)) {
            fail("`" + keyword() + "` has no attribute `" + word.key + "`: " + std::string(usage));
            return false;
        }
        // Looking only at earlier words makes the second use of a key the one that trips the
        // check.
        for (std::size_t j = 1; j < i; ++j) {
            if (words_[j].key == word.key) {
                fail("attribute `" + word.key + "` is given twice");
                return false;
            }
        }
    }
    return true;
}

bool Statement::flag(std::string_view name) const {
    return std::any_of(positional_.begin(), positional_.end(),
                       [&](const Word* word) { return !word->quoted && word->text == name; });
}

// The pointer leads into words_ and is good only as long as the statement; null means the
// attribute is absent.
const Word* Statement::attribute(std::string_view key) const {
    for (const Word& word : words_) {
        if (word.key == key) return &word;
    }
    return nullptr;
}

std::optional<double> Statement::checkedNumber(const Word& word, std::string_view what, Bounds bounds) {
    auto value = parseNumber(word.text);
    if (!value) {
        fail(std::string(what) + " must be a number, not " + quote(word.text));
        return std::nullopt;
    }
    // Both ends are allowed: with kUnitRange, 0 and 1 pass and 1.5 fails with `0 to 1`. When the
    // upper end is the largest double, the message says `at least` instead of printing a number of
    // over 300 digits.
    if (*value < bounds.least || *value > bounds.most) {
        std::string range = bounds.most == kNotNegative.most
                                ? "at least " + showNumber(bounds.least)
                                : showNumber(bounds.least) + " to " + showNumber(bounds.most);
        fail(std::string(what) + " must be " + range + ", not " + word.text);
        return std::nullopt;
    }
    return value;
}

std::optional<stage::FrameSpan> Statement::checkedSpan(const Word& word, int frameCount) {
    auto span = parseSpan(word.text);
    if (!span) {
        fail("frames must be A-B or A with 1 <= A <= B, not " + quote(word.text));
        return std::nullopt;
    }
    // Only the last frame is compared, as parseSpan has to refuse spans that start below 1 or run
    // backwards. With 10 frames, 8-10 passes and 8-12 fails.
    if (span->last > frameCount) {
        fail("frames " + word.text + " run past the last frame, " + std::to_string(frameCount));
        return std::nullopt;
    }
    return span;
}

std::optional<stage::Paint> Statement::checkedPaint(const Word& word) {
    PaintOrError parsed = parsePaint(word.text);
    if (!parsed.paint) fail(parsed.error);
    return parsed.paint;
}

std::optional<double> Statement::number(std::size_t index, std::string_view what, Bounds bounds) {
    return checkedNumber(arg(index), what, bounds);
}

std::optional<int> Statement::frame(std::size_t index, int frameCount) {
    const Word& word = arg(index);
    auto value = parseWhole(word.text);
    // Frames count from 1, so with 10 frames both 1 and 10 pass; 0 fails here and 11 fails in the
    // next test, each with its own message.
    if (!value || *value < 1) {
        fail("a frame must be a whole number from 1, not " + quote(word.text));
        return std::nullopt;
    }
    if (*value > frameCount) {
        fail("frame " + word.text + " is past the last frame, " + std::to_string(frameCount));
        return std::nullopt;
    }
    return value;
}

std::optional<stage::FrameSpan> Statement::span(std::size_t index, int frameCount) {
    return checkedSpan(arg(index), frameCount);
}

std::optional<stage::Paint> Statement::paint(std::size_t index) { return checkedPaint(arg(index)); }

std::optional<std::string> Statement::name(std::size_t index, std::string_view what) {
    const Word& word = arg(index);
    if (!isValidName(word.text)) {
        fail(std::string(what) + " " + quote(word.text) + " is not a name (letters, digits, _ - .)");
        return std::nullopt;
    }
    return word.text;
}

void Statement::numberAttribute(std::string_view key, double& into, Bounds bounds) {
    if (const Word* word = attribute(key)) {
        // A refused value also leaves `into` as it was, so only ok() tells a caller a bad
        // attribute from an absent one. The other attribute reads work the same way.
        if (auto value = checkedNumber(*word, "`" + std::string(key) + "`", bounds)) into = *value;
    }
}

void Statement::spanAttribute(std::string_view key, stage::FrameSpan& into, int frameCount) {
    if (const Word* word = attribute(key)) {
        if (auto value = checkedSpan(*word, frameCount)) into = *value;
    }
}

void Statement::colourAttribute(std::string_view key, stage::Rgba& into) {
    if (const Word* word = attribute(key)) {
        auto colour = parseColour(word->text);
        if (!colour) {
            fail("`" + std::string(key) + "` must be a colour #rrggbb, #rrggbbaa or none, not " + quote(word->text));
            return;
        }
        into = *colour;
    }
}

void Statement::paintAttribute(std::string_view key, stage::Paint& into) {
    if (const Word* word = attribute(key)) {
        if (auto paint = checkedPaint(*word)) into = *paint;
    }
}

}  // namespace content
