// The sequence rules of UTF-8, and the ways of making text safe to pass on.
#include "text/utf8.h"

#include <algorithm>
#include <cstdio>

namespace text {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Walks `text` a sequence at a time and hands each well-formed one to `keep`, which decides what
// is appended. A bad byte is passed over alone, so reading resumes at the very next byte: E2 82 41
// gives two replacements and then "A".
template <class Keep>
std::string replacingBadBytes(std::string_view text, Keep keep) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceLength(text, at);
        if (length == 0) {
            out += kReplacement;
            ++at;
            continue;
        }
        keep(out, text.substr(at, length));
        at += length;
    }
    return out;
}

}  // namespace

// `at` must be less than text.size(), since the lead byte is read at once. Its high bits give the
// length, and the bytes after it are read only once the text is known to hold them.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80          ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
    const auto second = static_cast<unsigned char>(length > 1 ? text[at + 1] : 0);
    // The second byte settles the range: C0, C1, E0 before A0 and F0 before 90 would spell values
    // that fit a shorter form, ED from A0 on starts at U+D800, and F4 from 90 on at U+110000.
    const bool overlong = (length == 2 && lead < 0xC2) || (length == 3 && lead == 0xE0 && second < 0xA0) ||
                          (length == 4 && lead == 0xF0 && second < 0x90);
    const bool surrogate = length == 3 && lead == 0xED && second >= 0xA0;
    const bool pastLast = length == 4 && (lead > 0xF4 || (lead == 0xF4 && second >= 0x90));
    return overlong || surrogate || pastLast ? 0 : length;
}

std::string shown(std::string_view text) {
    return replacingBadBytes(text, [](std::string& out, std::string_view character) {
        const auto c = static_cast<unsigned char>(character.front());
        if (character.size() == 1 && ((c < 0x20 && c != '\t') || c == 0x7F)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += character;
        }
    });
}

std::string shownExcerpt(std::string_view text, std::size_t most) {
    if (text.size() <= most) return shown(text);
    std::size_t end = 0;
    while (end < text.size()) {
        // A bad byte counts as one, as in the replacing loop, so the cut falls between characters.
        // With a `most` of 4, "abcé" (5 bytes) is cut after "abc". The limit is on input bytes;
        // escapes can make the result longer.
        const std::size_t next = end + std::max<std::size_t>(sequenceLength(text, end), 1);
        if (next > most) break;
        end = next;
    }
    return shown(text.substr(0, end)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string wellFormed(std::string_view text) {
    return replacingBadBytes(text, [](std::string& out, std::string_view character) { out += character; });
}

}  // namespace text
