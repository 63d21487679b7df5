#include "speech/spelling.h"

#include <algorithm>
#include <cctype>

#include "text/plain_letters.h"

namespace speech {

std::string dictionarySpelling(std::string_view word) {
    std::string out;
    // The dictionary spells English words in plain letters: "café" is there as "cafe".
    for (const unsigned char c : text::plainLetters(word))
        if (std::isalnum(c) || c == '\'' || c >= 0x80) out += static_cast<char>(std::tolower(c));
    return out;
}

}  // namespace speech
