// The window and its pixels.
#include "platform/sdl/window.h"

#include <stdexcept>

namespace sdl {

Window::Window(const std::string& title, int width, int height, bool fullScreen) {
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect display{};
    if (fullScreen && SDL_GetDisplayBounds(0, &display) == 0) {
        // Covering the display by itself too, so that the window fills the screen even where
        // no window manager carries out the full-screen request.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        x = display.x;
        y = display.y;
        width = display.w;
        height = display.h;
    }
    window_ = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    matchSurfaceToWindow();
}

Window::~Window() {
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    if (window_) SDL_DestroyWindow(window_);
}

void Window::setFullScreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

void Window::matchSurfaceToWindow() {
    SDL_Surface* pixels = SDL_GetWindowSurface(window_);
    if (!pixels) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    // After a resize SDL frees the old surface and makes another, which the allocator often
    // places at the old address: the surface is the same only if its pixels are too.
    if (pixels == pixels_ && pixels->pixels == data_ && pixels->w == width_ && pixels->h == height_ &&
        pixels->pitch == stride_)
        return;
    if (pixels->format->BytesPerPixel != 4)
        throw std::runtime_error("the window's pixels are not 32-bit; this display is not supported");
    pixels_ = pixels;
    data_ = pixels->pixels;
    width_ = pixels->w;
    height_ = pixels->h;
    stride_ = pixels->pitch;
    resized_ = true;
}

WindowPixels Window::pixels() {
    matchSurfaceToWindow();
    return {static_cast<unsigned char*>(data_), width_, height_, stride_};
}

bool Window::resized() {
    const bool was = resized_;
    resized_ = false;
    return was;
}

WindowPoint Window::toPixels(double x, double y) const {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (windowWidth < 1 || windowHeight < 1) return {x, y};
    return {x * width_ / windowWidth, y * height_ / windowHeight};
}

void Window::present(std::span<const SDL_Rect> changed) {
    SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
}

void Window::setHandCursor(bool hand) {
    if (hand == handShown_) return;
    handShown_ = hand;
    SDL_SetCursor(hand ? hand_ : arrow_);
}

}  // namespace sdl
