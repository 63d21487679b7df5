// The window's 32-bit pixels in native order are cairo's RGB24.
#include "window_canvas.h"

namespace window {

WindowCanvas::~WindowCanvas() {
    if (surface_) cairo_surface_destroy(surface_);
}

// The surface refers to the window's memory rather than holding a copy, so a change of address,
// size or stride calls for a new one. The result stays owned here and is good until the next call
// that finds a change.
cairo_surface_t* WindowCanvas::surface() {
    const sdl::WindowPixels pixels = window_.pixels();
    const bool same = surface_ && pixels.data == shown_.data && pixels.width == shown_.width &&
                      pixels.height == shown_.height && pixels.stride == shown_.stride;
    if (same) return surface_;
    if (surface_) cairo_surface_destroy(surface_);
    shown_ = pixels;
    surface_ = cairo_image_surface_create_for_data(pixels.data, CAIRO_FORMAT_RGB24, pixels.width, pixels.height,
                                                   pixels.stride);
    return surface_;
}

void WindowCanvas::present(const std::vector<render::PixelRect>& changed) {
    // Drawing that cairo still holds back must reach the pixels before the window shows them.
    cairo_surface_flush(surface_);
    rects_.clear();
    for (const render::PixelRect& rect : changed) rects_.push_back({rect.x, rect.y, rect.w, rect.h});
    window_.present(rects_);
}

}  // namespace window
