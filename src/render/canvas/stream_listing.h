// A command stream read back as text, one operation a line, in the recording painter's words
// ("fill", "rectangle 0 0 10 20", "drawSurface #3 4 5 1", "paintOn #2" for a Select), so the
// two can be compared line for line; the browser's own operations read "target #1 200x100",
// "release #4" and "fillText "words" 10 16 bold 20px "DejaVu Sans"".
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "render/canvas/command_stream.h"

namespace render::canvas {

struct MalformedStream : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws MalformedStream at an unknown opcode, a missing operand or a string index out of range.
std::vector<std::string> listing(const CommandStream& stream);

}  // namespace render::canvas
