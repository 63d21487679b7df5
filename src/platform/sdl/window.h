// The course's window: created full screen on the desktop's display, its pixels drawn by the
// renderer through a cairo surface over the window's own surface, and only the rectangles
// that changed sent to the screen.
#pragma once

#include <SDL.h>
#include <cairo.h>

#include <string>
#include <vector>

#include "render/geometry.h"

namespace sdl {

class Window {
public:
    // `fullScreen` false keeps a window of the stage's size, for development.
    Window(const std::string& title, int width, int height, bool fullScreen);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void setFullScreen(bool on);
    // The surface to draw into, over the window's pixels; after a resize it is a new one, and
    // `resized()` reports that once.
    cairo_surface_t* surface();
    bool resized();
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // Window coordinates (as pointer events give them) to pixels of the surface.
    render::Point toPixels(double x, double y) const;
    // Shows the rectangles of the surface that changed.
    void present(const std::vector<render::PixelRect>& changed);
    void setHandCursor(bool hand);
    SDL_Window* handle() const { return window_; }

private:
    void matchSurfaceToWindow();

    SDL_Window* window_ = nullptr;
    SDL_Surface* pixels_ = nullptr;  // owned by the window
    cairo_surface_t* surface_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    std::vector<SDL_Rect> rects_;
    bool handShown_ = false;
    bool resized_ = true;
    int width_ = 0, height_ = 0;
};

}  // namespace sdl
