// The clipboard's text asked of the X server directly. SDL's own reading takes only text sent
// in one piece: a large clipboard, which the X server's owner sends in increments, comes back
// from it as an empty string, so a long paste would enter nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace window {

struct ClipboardText {
    // Whether some program holds the clipboard at all; an empty text with an owner means it
    // had text that could not be had (not as text, no answer in time, or too big to take).
    bool owned = false;
    std::string text;  // UTF-8, at most the bytes asked for, cut at a whole character
};

// The clipboard's text, up to `mostBytes` of it, read on a connection of its own to the X
// server named by DISPLAY; nullopt where there is no X server to ask (or the program was built
// without Xlib), and the caller asks the window system instead.
std::optional<ClipboardText> readX11Clipboard(std::size_t mostBytes);

// The longest start of `text` of at most `mostBytes` bytes that ends on a whole UTF-8 character.
std::size_t wholeCharactersWithin(const std::string& text, std::size_t mostBytes);

}  // namespace window
