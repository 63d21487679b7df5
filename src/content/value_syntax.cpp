// Parsers of the small values written in scene files: numbers, spans, colours, paints.
#include "content/value_syntax.h"
#include "text/real_number.h"

#include <charconv>
#include <vector>

namespace content {

namespace {

// Turns short strings from scene files into numbers, spans, colours and paints, and refuses a
// string that does not fit as a whole. The simple parsers answer a bad string with nullopt, while
// the paint parsers return a reason, as they can fail in several ways. Gradients build on the
// rest: the text is cut at colons, then at commas, and each stop goes through the colour and
// number parsers. Nothing here knows a source line, so tying a failure to its place is up to the
// caller.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one past the end so that the last part is pushed too. Empty parts are kept: "1,,2"
    // gives three, and an empty text gives one.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::optional<std::uint8_t> hexByte(std::string_view two) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    // The end check refuses a half-read pair: "1g" converts to 1 but stops at the "g".
    if (error != std::errc{} || end != two.data() + two.size()) return std::nullopt;
    return std::uint8_t(value);
}

std::optional<stage::GradientStop> parseStop(std::string_view text) {
    auto at = text.find('@');
    if (at == std::string_view::npos) return std::nullopt;
    auto colour = parseColour(text.substr(0, at));
    auto offset = parseNumber(text.substr(at + 1));
    if (!colour || !offset || *offset < 0 || *offset > 1) return std::nullopt;
    return stage::GradientStop{*offset, *colour};
}

PaintOrError failure(std::string why) { return PaintOrError{std::nullopt, std::move(why)}; }

PaintOrError parseGradient(stage::Paint::Kind kind, std::string_view text) {
    // The text still includes its kind word: "linear:0,0,10,0:#ff0000@0,#0000ff@1" gives three
    // parts, of which the first goes unused because `kind` already says it.
    auto parts = split(text, ':');
    if (parts.size() != 3) return failure("a gradient is KIND:NUMBERS:STOPS");
    std::vector<double> numbers;
    for (std::string_view part : split(parts[1], ',')) {
        auto number = parseNumber(part);
        if (!number) return failure("\"" + std::string(part) + "\" is not a number");
        numbers.push_back(*number);
    }
    if (numbers.size() != 4) return failure("a gradient needs four numbers, not " + std::to_string(numbers.size()));
    stage::Paint paint;
    paint.kind = kind;
    if (kind == stage::Paint::Kind::Linear) {
        paint.x0 = numbers[0], paint.y0 = numbers[1], paint.x1 = numbers[2], paint.y1 = numbers[3];
    } else {
        if (numbers[2] < 0 || numbers[3] < 0) return failure("radii cannot be negative");
        // A radial gradient has one centre for both circles: "5,6,0,10" puts both at (5, 6) with
        // radii 0 and 10.
        paint.x0 = paint.x1 = numbers[0];
        paint.y0 = paint.y1 = numbers[1];
        paint.r0 = numbers[2], paint.r1 = numbers[3];
    }
    // An empty stop list still yields one empty part, which `parseStop` refuses, so a gradient
    // that succeeds has at least one stop.
    for (std::string_view part : split(parts[2], ',')) {
        auto stop = parseStop(part);
        if (!stop) return failure("\"" + std::string(part) + "\" is not a stop #rrggbb@OFFSET with OFFSET in 0..1");
        // Equal offsets pass, so 0, 0.5, 0.5, 1 is accepted, while 0.6 followed by 0.4 is refused.
        if (!paint.stops.empty() && stop->offset < paint.stops.back().offset) {
            return failure("gradient stops must not go back (" + std::string(part) + ")");
        }
        paint.stops.push_back(*stop);
    }
    return PaintOrError{paint, {}};
}

}  // namespace

// Narrows the form before converting: an optional minus, digits and at most one dot. Exponents, a
// plus sign and words such as "inf" therefore never reach `wholeReal`.
std::optional<double> parseNumber(std::string_view text) {
    std::size_t i = !text.empty() && text.front() == '-' ? 1 : 0;
    std::size_t digits = 0, dots = 0;
    for (std::size_t j = i; j < text.size(); ++j) {
        if (isDigit(text[j])) {
            ++digits;
        } else if (text[j] == '.' && dots == 0) {
            ++dots;
        } else {
            return std::nullopt;
        }
    }
    // Catches the empty text, "-" and ".", which the loop lets through.
    if (digits == 0) return std::nullopt;
    return text::wholeReal(text);
}

std::optional<int> parseWhole(std::string_view text) {
    std::size_t i = !text.empty() && text.front() == '-' ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    for (std::size_t j = i; j < text.size(); ++j) {
        if (!isDigit(text[j])) return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // With the form already checked, this is where a number too large for an int is refused.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits at the first dash. "5-12" gives 5 to 12, and "7" has no dash, so its one number serves as
// both ends. "-3" fails because nothing stands before the dash, and "9-4" because it runs
// backwards. Frames count from 1.
std::optional<stage::FrameSpan> parseSpan(std::string_view text) {
    auto dash = text.find('-');
    auto first = parseWhole(text.substr(0, dash));
    auto last = dash == std::string_view::npos ? first : parseWhole(text.substr(dash + 1));
    if (!first || !last || *first < 1 || *last < *first) return std::nullopt;
    return stage::FrameSpan{*first, *last};
}

// Writes the form that `parseSpan` reads, with a single frame as one number.
std::string spanText(stage::FrameSpan span) {
    if (span.first == span.last) return std::to_string(span.first);
    return std::to_string(span.first) + "-" + std::to_string(span.last);
}

std::optional<stage::Rgba> parseColour(std::string_view text) {
    if (text == "none") return stage::Rgba{0, 0, 0, 0};
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    stage::Rgba colour;
    std::uint8_t* channels[] = {&colour.r, &colour.g, &colour.b, &colour.a};
    // Seven characters give three rounds and nine give four, so alpha is written only when its
    // digits are there; otherwise it keeps the value `stage::Rgba` starts with. "#ff8000" gives
    // 255, 128, 0.
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        auto byte = hexByte(text.substr(1 + 2 * i, 2));
        if (!byte) return std::nullopt;
        *channels[i] = *byte;
    }
    return colour;
}

PaintOrError parsePaint(std::string_view text) {
    // Has to come before the colour parser, which also knows "none" and would lead to a solid
    // paint of zero alpha instead of a default `Paint`.
    if (text == "none") return PaintOrError{stage::Paint{}, {}};
    if (text.starts_with("linear:")) return parseGradient(stage::Paint::Kind::Linear, text);
    if (text.starts_with("radial:")) return parseGradient(stage::Paint::Kind::Radial, text);
    auto colour = parseColour(text);
    if (!colour) return failure("\"" + std::string(text) + "\" is not a colour #rrggbb, #rrggbbaa, none or a gradient");
    stage::Paint paint;
    paint.kind = stage::Paint::Kind::Solid;
    paint.color = *colour;
    return PaintOrError{paint, {}};
}

}  // namespace content
