// Reading pictures and mapping their pixels through colour levels: each pixel is taken out of
// premultiplied form, mapped channel by channel, and premultiplied again.
#include "render/bitmaps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace render {

namespace {

// Keeps one loaded picture and one recoloured copy per file name, each made on first request. The
// recoloured path gets its source from the plain one, then maps the pixels again only when the
// chain differs from the levels stored beside the copy. Returned pointers belong to the two maps.
std::uint8_t toByte(double value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0))); }

void recolour(ImagePixels& pixels, const ColorChain& chain) {
    for (std::uint32_t& pixel : pixels.argb) {
        const double a = double(pixel >> 24);
        // A fully transparent pixel has no colour to recover, and zero here avoids dividing by
        // zero.
        const double unpremultiply = a > 0 ? 255.0 / a : 0;
        const Channels mapped = chain.map(Channels{double((pixel >> 16) & 0xff) * unpremultiply,
                                                   double((pixel >> 8) & 0xff) * unpremultiply,
                                                   double(pixel & 0xff) * unpremultiply, a});
        // The mapped alpha is used, not the old one. With alpha 128 and stored red 64, red maps
        // from 127.5; if alpha becomes 255, it is stored as 128.
        const double premultiply = mapped[3] / 255.0;
        pixel = (std::uint32_t(toByte(mapped[3])) << 24) | (std::uint32_t(toByte(mapped[0] * premultiply)) << 16) |
                (std::uint32_t(toByte(mapped[1] * premultiply)) << 8) | toByte(mapped[2] * premultiply);
    }
}

}  // namespace

const Surface* Bitmaps::picture(const std::string& file) {
    auto found = pictures_.find(file);
    // A null result is stored as well, so an unreadable file is not tried again.
    if (found == pictures_.end()) found = pictures_.emplace(file, device_.loadImage(file)).first;
    return found->second.get();
}

const Surface* Bitmaps::recoloured(const std::string& file, const ColorChain& chain) {
    const Surface* source = picture(file);
    if (!source) return nullptr;
    Recoloured& copy = recoloured_[file];
    // Another chain replaces the file's single copy, which ends the life of the surface returned
    // before.
    if (!copy.surface || !(ColorChain(copy.levels.data(), copy.levels.size()) == chain)) {
        ImagePixels pixels = device_.pixelsOf(*source);
        recolour(pixels, chain);
        copy.surface = device_.imageFrom(pixels);
        copy.levels.assign(chain.begin(), chain.end());
    }
    return copy.surface.get();
}

}  // namespace render
