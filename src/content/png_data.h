// Whether a PNG picture's image data is whole: its compressed stream inflates without error to
// exactly the rows its header sets (each pass of an interlaced picture too), and each row
// opens with a filter type PNG has. A picture whose chunks are whole but whose data is not
// would be drawn as nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// The header's fields that set the image data's layout.
struct PngLayout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    unsigned bitDepth = 0;
    unsigned colorType = 0;
    unsigned compression = 0;
    unsigned filter = 0;
    unsigned interlace = 0;
};

// What is wrong with the header's layout, or "".
std::string pngLayoutProblem(const PngLayout& layout);
// What is wrong with the image data (every IDAT chunk's data, joined), or "".
std::string pngDataProblem(const PngLayout& layout, const std::vector<unsigned char>& compressed);

}  // namespace content
