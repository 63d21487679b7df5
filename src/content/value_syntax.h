// The value syntax shared by scene files and package.course: numbers, frame spans, colours
// and paints. Each parser returns nullopt (or an explanation) for text that is not the value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "stage/symbol.h"

namespace content {

// Decimal: `12`, `-3.5`, `0.25`. No exponents, no hex, no infinities.
std::optional<double> parseNumber(std::string_view text);
// A whole decimal number that fits an int.
std::optional<int> parseWhole(std::string_view text);
// `A-B` (inclusive, A <= B) or `A`, frames from 1.
std::optional<stage::FrameSpan> parseSpan(std::string_view text);
// A span written back as `A-B`, or `A` when it is one frame.
std::string spanText(stage::FrameSpan span);
// `#rrggbb`, `#rrggbbaa`, or `none` (fully transparent).
std::optional<stage::Rgba> parseColour(std::string_view text);

struct PaintOrError {
    std::optional<stage::Paint> paint;
    std::string error;  // why the text is not a paint, when `paint` is empty
};
// A colour, `none`, `linear:X0,Y0,X1,Y1:STOPS` or `radial:CX,CY,R0,R1:STOPS`, where STOPS
// are `#rrggbb@OFFSET` joined by commas with offsets rising within 0..1.
PaintOrError parsePaint(std::string_view text);

}  // namespace content
