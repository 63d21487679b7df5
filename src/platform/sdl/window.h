// The course's window: created full screen on the desktop's display, showing a cairo image
// surface that the renderer keeps up to date, uploading only the rectangles that changed.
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
    // The surface to draw into, sized to the window's pixels; recreated after a resize, in
    // which case `resized()` reports it once.
    cairo_surface_t* surface();
    bool resized();
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // Window coordinates (as pointer events give them) to pixels of the surface.
    render::Point toPixels(double x, double y) const;
    // Uploads the rectangles of the surface that changed, and shows the frame.
    void present(const std::vector<render::PixelRect>& changed);
    void setHandCursor(bool hand);
    SDL_Window* handle() const { return window_; }

private:
    void matchSurfaceToWindow();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    cairo_surface_t* surface_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
    bool resized_ = true;
    int width_ = 0, height_ = 0;
};

}  // namespace sdl
