// The path data of drawings: absolute M, L, C, Q and Z commands with their numbers. The loader
// checks it; the renderer reads the same commands from it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

struct PathCommand {
    char op = 'M';                 // M, L, C, Q or Z
    std::array<double, 6> args{};  // M, L: x y; Q: x1 y1 x y; C: x1 y1 x2 y2 x y
};

struct PathOrError {
    std::vector<PathCommand> commands;
    std::string error;  // empty when the data is well formed
};

// Numbers are separated by blanks or commas. As in SVG, pairs that follow an M's first pair
// are lines, and any command may repeat its numbers without repeating its letter.
PathOrError parsePathData(std::string_view data);

}  // namespace content
