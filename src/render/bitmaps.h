// Raster pictures read from PNG files once per file, and their recoloured copies for clips
// whose colour transform changes colours (kept while the same transform stays on them).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <cairo.h>

#include "render/color_chain.h"
#include "render/owned.h"

namespace render {

class Bitmaps {
public:
    // The picture in `file`, or nullptr when it cannot be read (it is then drawn as nothing).
    cairo_surface_t* picture(const std::string& file);
    // The picture with every pixel mapped through `chain`.
    cairo_surface_t* recoloured(const std::string& file, const ColorChain& chain);

private:
    struct Recoloured {
        std::vector<ColorLevel> levels;
        Owned<cairo_surface_t> surface;
    };
    std::unordered_map<std::string, Owned<cairo_surface_t>> pictures_;
    std::unordered_map<std::string, Recoloured> recoloured_;
};

}  // namespace render
