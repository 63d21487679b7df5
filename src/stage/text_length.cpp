// Counting and cutting UTF-8 by characters. Malformed bytes count as characters of their own,
// so any byte string has a length and a cut point.
#include "stage/text_length.h"

namespace stage {

namespace {

bool continues(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i == 0 || !continues(text[i])) ++count;
    return count;
}

std::size_t bytesOfCharacters(std::string_view text, std::size_t characters) {
    std::size_t started = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != 0 && continues(text[i])) continue;
        if (started == characters) return i;
        ++started;
    }
    return text.size();
}

}  // namespace stage
