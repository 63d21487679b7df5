// Window, renderer and the streaming texture that mirrors the cairo surface.
#include "platform/sdl/window.h"

#include <stdexcept>

namespace sdl {

Window::Window(const std::string& title, int width, int height, bool fullScreen) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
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
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    matchSurfaceToWindow();
}

Window::~Window() {
    if (surface_) cairo_surface_destroy(surface_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void Window::setFullScreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

void Window::matchSurfaceToWindow() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (width < 1 || height < 1) width = height = 1;
    if (surface_ && width == width_ && height == height_) return;
    if (surface_) cairo_surface_destroy(surface_);
    if (texture_) SDL_DestroyTexture(texture_);
    width_ = width;
    height_ = height;
    // Cairo's ARGB32 in native byte order is SDL's ARGB8888: the pixels are copied unchanged.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    if (!texture_) throw std::runtime_error(std::string("cannot make the window's picture: ") + SDL_GetError());
    resized_ = true;
}

cairo_surface_t* Window::surface() {
    matchSurfaceToWindow();
    return surface_;
}

bool Window::resized() {
    const bool was = resized_;
    resized_ = false;
    return was;
}

render::Point Window::toPixels(double x, double y) const {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (windowWidth < 1 || windowHeight < 1) return {x, y};
    return {x * width_ / windowWidth, y * height_ / windowHeight};
}

void Window::present(const std::vector<render::PixelRect>& changed) {
    cairo_surface_flush(surface_);
    const unsigned char* pixels = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (const render::PixelRect& rect : changed) {
        const SDL_Rect area{rect.x, rect.y, rect.w, rect.h};
        SDL_UpdateTexture(texture_, &area, pixels + rect.y * stride + rect.x * 4, stride);
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void Window::setHandCursor(bool hand) {
    if (hand == handShown_) return;
    handShown_ = hand;
    SDL_SetCursor(hand ? hand_ : arrow_);
}

}  // namespace sdl
