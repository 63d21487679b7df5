// A picture is read whole for its size too: the tool reads each picture once or twice.
#include "cairo_pictures.h"

#include "render/cairo/cairo_painter.h"

namespace canvas_frame {

std::optional<CairoPictures::Size> CairoPictures::size(const std::string& file) {
    render::CairoDevice device;
    const auto picture = device.loadImage(file);
    if (!picture) return std::nullopt;
    return Size{picture->width(), picture->height()};
}

render::ImagePixels CairoPictures::pixels(const std::string& file) {
    render::CairoDevice device;
    const auto picture = device.loadImage(file);
    return picture ? device.pixelsOf(*picture) : render::ImagePixels{};
}

}  // namespace canvas_frame
