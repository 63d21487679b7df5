// Splitting a token into words.
#include "token_words.h"

#include <cctype>

namespace narrate {

namespace {

// As the course finds words in a sentence: any byte beyond ASCII counts as a letter.
bool inWord(unsigned char c) { return std::isalnum(c) || c == '\'' || c >= 0x80; }

}  // namespace

void addTokenWords(const std::string& token, double start, double end, std::vector<SpokenWord>& words) {
    std::vector<std::string> parts;
    std::size_t letters = 0;
    for (std::size_t i = 0; i < token.size();) {
        while (i < token.size() && !inWord(static_cast<unsigned char>(token[i]))) ++i;
        const std::size_t begin = i;
        while (i < token.size() && inWord(static_cast<unsigned char>(token[i]))) ++i;
        if (i > begin) {
            parts.push_back(token.substr(begin, i - begin));
            letters += i - begin;
        }
    }
    double at = start;
    for (const std::string& part : parts) {
        const double next = at + (end - start) * static_cast<double>(part.size()) / static_cast<double>(letters);
        words.push_back({part, at, next});
        at = next;
    }
}

}  // namespace narrate
