// The pictures' sizes and pixels for the browser's painter on the desktop, read with cairo's
// PNG reader as the desktop's painter reads them.
#pragma once

#include "render/canvas/canvas_painter.h"

namespace canvas_frame {

class CairoPictures : public render::canvas::PictureSource {
public:
    std::optional<Size> size(const std::string& file) override;
    render::ImagePixels pixels(const std::string& file) override;
};

}  // namespace canvas_frame
