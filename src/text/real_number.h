// Decimal numbers read and written the one way on every build: the whole text must be a number
// as std::from_chars reads it (no blanks, no '+', no hex), and a number is written as the
// shortest text that reads back to it, as std::to_chars writes it. Where the standard library
// lacks the floating-point forms of those two (the web build's), the same results are made from
// the C library's conversions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

// The number the whole of `text` spells, or nothing when any of it is not a number or the
// number is out of a double's range. "inf" and "nan" are numbers, as for std::from_chars.
std::optional<double> wholeReal(std::string_view text);

// The shortest decimal text that reads back to `value` exactly, in fixed or scientific form,
// whichever is shorter (fixed on a tie).
std::string shortestReal(double value);

// The same two made from the C library's strtod and snprintf, for a standard library without
// the floating-point std::from_chars and std::to_chars; named apart so that every build can
// check them against those.
std::optional<double> wholeRealFromC(std::string_view text);
std::string shortestRealFromC(double value);

}  // namespace text
