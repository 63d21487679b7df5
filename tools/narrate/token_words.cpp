// Splitting a token into words.
#include "token_words.h"

#include <algorithm>
#include <cctype>

namespace narrate {

namespace {

// As the course finds words in a sentence: any byte beyond ASCII counts as a letter.
bool inWord(unsigned char c) { return std::isalnum(c) || c == '\'' || c >= 0x80; }

std::vector<std::string> wordsIn(const std::string& text) {
    std::vector<SpokenWord> found;
    addTokenWords(text, 0, 1, found);
    std::vector<std::string> words;
    for (const SpokenWord& word : found) words.push_back(word.word);
    return words;
}

bool sameWord(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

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

void nameAsWritten(std::vector<SpokenWord>& words, const std::string& spoken, const std::string& written) {
    const std::vector<std::string> said = wordsIn(spoken), shown = wordsIn(written);
    if (said.size() != shown.size()) return;
    std::size_t at = 0;
    for (SpokenWord& word : words) {
        std::size_t next = at;
        while (next < said.size() && !sameWord(said[next], word.word)) ++next;
        if (next == said.size()) continue;  // a word the synthesiser made up: left as it named it
        word.word = shown[next];
        at = next + 1;
    }
}

}  // namespace narrate
