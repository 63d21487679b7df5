// The current stage drawn at its authored size into a PNG file, for tools and tests.
#pragma once

#include <filesystem>

#include "content/package.h"
#include "stage/stage.h"

namespace render {

// Throws std::runtime_error naming the file and the reason when it cannot be written.
void writePng(stage::Stage& stage, const content::Package& package, const std::filesystem::path& file);

}  // namespace render
