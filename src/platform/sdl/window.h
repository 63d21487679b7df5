// The course's window: created full screen on the desktop's display, its own 32-bit pixels
// handed out to be drawn into where they lie, and only the rectangles that changed sent to
// the screen.
#pragma once

#include <SDL.h>

#include <span>
#include <string>

namespace sdl {

// The window's pixels: 32 bits each in native order (cairo's RGB24), `stride` bytes a row.
struct WindowPixels {
    unsigned char* data = nullptr;
    int width = 0, height = 0, stride = 0;
};

struct WindowPoint {
    double x = 0, y = 0;
};

class Window {
public:
    // `fullScreen` false keeps a window of the stage's size, for development.
    Window(const std::string& title, int width, int height, bool fullScreen);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void setFullScreen(bool on);
    // The pixels to draw into; after a resize they are new ones, and `resized()` reports that
    // once.
    WindowPixels pixels();
    bool resized();
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // Window coordinates (as pointer events give them) to pixels of the surface.
    WindowPoint toPixels(double x, double y) const;
    // Shows the rectangles of the pixels that changed.
    void present(std::span<const SDL_Rect> changed);
    void setHandCursor(bool hand);
    SDL_Window* handle() const { return window_; }

private:
    void matchSurfaceToWindow();

    SDL_Window* window_ = nullptr;
    SDL_Surface* pixels_ = nullptr;  // owned by the window
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
    bool resized_ = true;
    // What the surface was when last taken, to tell a new one made at the same address.
    void* data_ = nullptr;
    int width_ = 0, height_ = 0, stride_ = 0;
};

}  // namespace sdl
