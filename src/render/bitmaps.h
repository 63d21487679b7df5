// Raster pictures read from PNG files once per file, and their recoloured copies for clips
// whose colour transform changes colours (kept while the same transform stays on them). The
// pictures are the painter's own surfaces; only the recolouring reads their pixels here.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/color_chain.h"
#include "render/painter.h"

namespace render {

class Bitmaps {
public:
    explicit Bitmaps(PaintDevice& device) : device_(device) {}

    // The picture in `file`, or nullptr when it cannot be read (it is then drawn as nothing).
    const Surface* picture(const std::string& file);
    // The picture with every pixel mapped through `chain`.
    const Surface* recoloured(const std::string& file, const ColorChain& chain);

private:
    struct Recoloured {
        std::vector<ColorLevel> levels;
        std::unique_ptr<Surface> surface;
    };
    PaintDevice& device_;
    std::unordered_map<std::string, std::unique_ptr<Surface>> pictures_;
    std::unordered_map<std::string, Recoloured> recoloured_;
};

}  // namespace render
