// SDL's own message box, which needs no window of the course's and may be shown before
// anything else of SDL has started.
#include "platform/sdl/error_box.h"

#include <SDL.h>

namespace sdl {

void showErrorBox(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace sdl
