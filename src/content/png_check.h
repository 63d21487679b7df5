// Whether a picture file of the package is a whole PNG picture the course can draw: its
// signature, every chunk whole with its checksum, the header first and the end last, and a
// size that fits in memory, and image data that inflates whole to its rows. A damaged picture
// is refused here, with what is wrong, rather than drawn as nothing later.
#pragma once

#include <filesystem>
#include <string>

namespace content {

// Pixels a side, so that a decoded picture (4 bytes a pixel) stays under 256 MB.
inline constexpr unsigned kWidestPicture = 8192;

// What is wrong with the picture, or "" when it is a whole PNG picture.
std::string pngProblem(const std::filesystem::path& file);

}  // namespace content
