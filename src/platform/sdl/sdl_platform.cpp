// Display settings, links and the exit on SDL.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <iostream>

#include "platform/sdl/window.h"

namespace sdl {

void SdlPlatform::keepScreenAwake() { SDL_DisableScreenSaver(); }

void SdlPlatform::enterInteractiveFullScreen() { window_.setFullScreen(true); }

// The address goes to the system browser as one argument, never through a shell; a browser
// that fails to open it changes nothing here.
void SdlPlatform::openURL(std::string_view url, std::string_view) {
    if (SDL_OpenURL(std::string(url).c_str()) != 0)
        std::cerr << "course: the browser could not open " << url << ": " << SDL_GetError() << '\n';
}

void SdlPlatform::exit(int code) {
    if (!exitCode_) exitCode_ = code;
}

// The system's per-user folder for this application (for example ~/.local/share/FirstSteps/
// english-level-one/ on Linux); empty when the system offers none (HOME unset, a folder that
// cannot be made), and the learner is told that their place cannot be kept.
std::filesystem::path SdlPlatform::profileFolder() {
    char* folder = SDL_GetPrefPath("FirstSteps", "english-level-one");
    if (!folder) return {};
    std::filesystem::path path(folder);
    SDL_free(folder);
    return path;
}

bool SdlPlatform::takeCancelled(std::string_view key) {
    const bool cancelled = cancelledKey_ == key;
    cancelledKey_.clear();
    return cancelled;
}

}  // namespace sdl
