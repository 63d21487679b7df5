// A small stage built in code for the renderer's tests (render_core/stage_scene.h), drawn by the
// desktop's renderer into an image whose pixels a test can read.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>

#include <cairo.h>

#include "render/cairo/owned.h"
#include "render/cairo/renderer.h"
#include "render_core/stage_scene.h"

namespace render::testing {

// An image surface and the colours of its pixels, not premultiplied.
class Image {
public:
    Image(int width, int height)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), width_(width), height_(height) {}

    cairo_surface_t* surface() const { return surface_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

    stage::Rgba at(int x, int y) const {
        cairo_surface_flush(surface_.get());
        const unsigned char* data = cairo_image_surface_get_data(surface_.get());
        const int stride = cairo_image_surface_get_stride(surface_.get());
        std::uint32_t pixel;
        std::memcpy(&pixel, data + std::ptrdiff_t(y) * stride + std::ptrdiff_t(x) * 4, 4);
        const int a = int(pixel >> 24);
        const auto channel = [a](std::uint32_t v) { return std::uint8_t(a == 0 ? 0 : (int(v & 0xff) * 255 + a / 2) / a); };
        return {channel(pixel >> 16), channel(pixel >> 8), channel(pixel), std::uint8_t(a)};
    }

    // How many pixels of the rectangle satisfy `test`.
    template <class Test>
    int count(int x, int y, int w, int h, Test test) const {
        int n = 0;
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column) n += test(at(column, row)) ? 1 : 0;
        return n;
    }

    // Sets one pixel, so a test can see whether a later draw touched it.
    void mark(int x, int y, stage::Rgba c) {
        Owned<cairo_t> cr(cairo_create(surface_.get()));
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr.get(), c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
        cairo_rectangle(cr.get(), x, y, 1, 1);
        cairo_fill(cr.get());
    }

private:
    Owned<cairo_surface_t> surface_;
    int width_, height_;
};

// The largest difference in any channel between two images of one size.
inline int largestDifference(const Image& a, const Image& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const stage::Rgba p = a.at(x, y), q = b.at(x, y);
            largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    }
    return largest;
}

// Drawn into an image whose pixels a test can read.
class Scene : public StageScene {
public:
    using StageScene::StageScene;

    // The stage drawn once, freshly, at `w` x `h` pixels.
    Image draw(int w, int h, RenderOptions options = {}) {
        Image image(w, h);
        Renderer renderer(width(), height(), options);
        renderer.draw(stage(), image.surface(), w, h);
        return image;
    }
    Image draw(RenderOptions options = {}) {
        return draw(int(width()), int(height()), options);
    }
};

}  // namespace render::testing
