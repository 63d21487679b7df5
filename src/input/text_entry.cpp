// Caret movement and deletion by whole UTF-8 characters.
#include "input/text_entry.h"

#include "stage/text_length.h"

namespace input {

namespace {

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t previousBoundary(const std::string& text, std::size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && continuation(text[at])) --at;
    return at;
}

std::size_t nextBoundary(const std::string& text, std::size_t at) {
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && continuation(text[at])) ++at;
    return at;
}

}  // namespace

void TextEntry::insert(std::string_view typed) {
    if (caret > text.size()) caret = text.size();
    if (limit != 0) {
        const std::size_t held = stage::characterCount(text);
        typed = typed.substr(0, stage::bytesOfCharacters(typed, held >= limit ? 0 : limit - held));
    }
    text.insert(caret, typed);
    caret += typed.size();
}

bool TextEntry::press(EditKey key) {
    if (caret > text.size()) caret = text.size();
    switch (key) {
        case EditKey::Backspace: {
            if (caret == 0) return false;
            const std::size_t from = previousBoundary(text, caret);
            text.erase(from, caret - from);
            caret = from;
            return true;
        }
        case EditKey::Delete: {
            if (caret >= text.size()) return false;
            text.erase(caret, nextBoundary(text, caret) - caret);
            return true;
        }
        case EditKey::Left: caret = previousBoundary(text, caret); return false;
        case EditKey::Right: caret = nextBoundary(text, caret); return false;
        case EditKey::Home: caret = 0; return false;
        case EditKey::End: caret = text.size(); return false;
    }
    return false;
}

}  // namespace input
