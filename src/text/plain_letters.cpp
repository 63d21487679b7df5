#include "text/plain_letters.h"

#include <algorithm>
#include <array>

#include "text/utf8.h"

namespace text {

namespace {

// The plain letters of U+00C0 to U+00FF, by code point; "" where the character is no letter
// (the multiplication and division signs), which is kept.
constexpr std::array<const char*, 64> kLatin1 = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",   // C0-CF
    "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "ss", // D0-DF
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // E0-EF
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",  // F0-FF
};

// U+0100 to U+017F, Latin Extended-A, mostly in pairs of capital and small letter; "?" where
// the plain form is two letters, given below.
constexpr const char* kExtendedA =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi??JjKkkLlLlLlLlLlNnNnNnnNnOoOoOo??RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

std::string plainOf(char32_t c) {
    if (c >= 0xC0 && c <= 0xFF) return kLatin1[c - 0xC0];
    if (c == 0x132) return "IJ";
    if (c == 0x133) return "ij";
    if (c == 0x152) return "OE";
    if (c == 0x153) return "oe";
    if (c >= 0x100 && c <= 0x17F) return std::string(1, kExtendedA[c - 0x100]);
    return "";
}

char32_t decode(std::string_view bytes) {
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(bytes[i])); };
    if (bytes.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    return 0;  // only two-byte sequences hold the letters folded here
}

}  // namespace

std::string plainLetters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = std::max<std::size_t>(1, sequenceLength(text, at));
        const std::string_view character = text.substr(at, length);
        const std::string plain = plainOf(decode(character));
        out += plain.empty() ? std::string(character) : plain;
        at += length;
    }
    return out;
}

}  // namespace text
