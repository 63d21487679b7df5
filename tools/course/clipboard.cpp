// On X11 the clipboard is read through Xlib (see x11_clipboard.h); elsewhere, and where Xlib
// cannot reach the server, through SDL, whose reading there is whole.
#include "clipboard.h"

#include <SDL.h>

#include <string>

namespace window {

ClipboardText clipboardText(std::size_t mostBytes) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string_view(driver) == "x11")
        if (auto text = readX11Clipboard(mostBytes)) return *std::move(text);
    ClipboardText clipboard;
    clipboard.owned = SDL_HasClipboardText() == SDL_TRUE;
    if (char* text = SDL_GetClipboardText()) {
        clipboard.text = text;
        SDL_free(text);
    }
    clipboard.text.resize(wholeCharactersWithin(clipboard.text, mostBytes));
    return clipboard;
}

}  // namespace window
