// The path data of drawings, read in one place for the loader and the renderer: M L H V C Q Z,
// absolute and relative, resolved into absolute moves, lines, cubic curves and closes.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace content {

struct PathSegment {
    enum class Op : unsigned char { Move, Line, Cubic, Close };
    Op op = Op::Move;
    std::array<double, 6> p{};  // Move, Line: x y; Cubic: x1 y1 x2 y2 x y; Close: none
};

struct PathData {
    // The segments of every command read before the first fault, so that data built in code
    // still draws what it can.
    std::vector<PathSegment> segments;
    // Why the data is malformed, naming the character where reading stopped; empty when the
    // whole data is well formed.
    std::string error;
};

// Upper-case commands are absolute and lower-case ones relative to the current point; the data
// begins with M or m. Numbers are separated by blanks or commas, or simply follow each other
// when a sign or a second point begins the next one (`M10-5.5.5`); they may carry a sign and an
// exponent (`+1.5e2`). A command repeats when more numbers follow, a move's repeats being lines.
// Quadratic curves become the cubic curves that trace the same shape; after a close the current
// point is the start of the closed subpath.
PathData parsePathData(std::string_view data);

}  // namespace content
