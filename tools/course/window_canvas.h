// A cairo surface laid over the window's own pixels, so the renderer draws them where they
// lie, made anew whenever the window's pixels change; and the changed rectangles sent on.
#pragma once

#include <SDL.h>
#include <cairo.h>

#include <vector>

#include "platform/sdl/window.h"
#include "render/geometry.h"

namespace window {

class WindowCanvas {
public:
    explicit WindowCanvas(sdl::Window& window) : window_(window) {}
    ~WindowCanvas();
    WindowCanvas(const WindowCanvas&) = delete;
    WindowCanvas& operator=(const WindowCanvas&) = delete;

    cairo_surface_t* surface();
    void present(const std::vector<render::PixelRect>& changed);

private:
    sdl::Window& window_;
    cairo_surface_t* surface_ = nullptr;
    sdl::WindowPixels shown_;
    std::vector<SDL_Rect> rects_;
};

}  // namespace window
