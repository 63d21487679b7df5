// Reading PNG pictures and mapping their pixels through colour levels: each pixel is taken
// out of premultiplied form, mapped channel by channel, and premultiplied again.
#include "render/bitmaps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace render {

namespace {

std::uint8_t toByte(double value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0))); }

Owned<cairo_surface_t> recolour(cairo_surface_t* source, const ColorChain& chain) {
    const int width = cairo_image_surface_get_width(source);
    const int height = cairo_image_surface_get_height(source);
    Owned<cairo_surface_t> out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    {
        Owned<cairo_t> cr(cairo_create(out.get()));
        cairo_set_source_surface(cr.get(), source, 0, 0);
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr.get());
    }
    cairo_surface_flush(out.get());
    unsigned char* data = cairo_image_surface_get_data(out.get());
    const int stride = cairo_image_surface_get_stride(out.get());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = row[x];
            const double a = double(pixel >> 24);
            const double unpremultiply = a > 0 ? 255.0 / a : 0;
            const Channels mapped = chain.map(Channels{double((pixel >> 16) & 0xff) * unpremultiply,
                                                       double((pixel >> 8) & 0xff) * unpremultiply,
                                                       double(pixel & 0xff) * unpremultiply, a});
            const double premultiply = mapped[3] / 255.0;
            row[x] = (std::uint32_t(toByte(mapped[3])) << 24) | (std::uint32_t(toByte(mapped[0] * premultiply)) << 16) |
                     (std::uint32_t(toByte(mapped[1] * premultiply)) << 8) | toByte(mapped[2] * premultiply);
        }
    }
    cairo_surface_mark_dirty(out.get());
    return out;
}

}  // namespace

cairo_surface_t* Bitmaps::picture(const std::string& file) {
    auto found = pictures_.find(file);
    if (found == pictures_.end()) {
        Owned<cairo_surface_t> surface(cairo_image_surface_create_from_png(file.c_str()));
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) surface.reset();
        found = pictures_.emplace(file, std::move(surface)).first;
    }
    return found->second.get();
}

cairo_surface_t* Bitmaps::recoloured(const std::string& file, const ColorChain& chain) {
    cairo_surface_t* source = picture(file);
    if (!source) return nullptr;
    Recoloured& copy = recoloured_[file];
    if (!copy.surface || !(ColorChain(copy.levels.data(), copy.levels.size()) == chain)) {
        copy.surface = recolour(source, chain);
        copy.levels.assign(chain.begin(), chain.end());
    }
    return copy.surface.get();
}

}  // namespace render
