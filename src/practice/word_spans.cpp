#include "practice/word_spans.h"

#include <cctype>
#include <string>

namespace practice {

namespace {

bool inWord(unsigned char c) { return std::isalnum(c) || c == '\'' || c >= 0x80; }

// A word as the synthesiser would name it: lower case, letters and digits only.
std::string folded(std::string_view word) {
    std::string out;
    for (const unsigned char c : word)
        if (std::isalnum(c) || c >= 0x80) out += static_cast<char>(std::tolower(c));
    return out;
}

// How far ahead in the text a spoken word is looked for: a word the text writes as one token
// and the voice says as several (a number) is skipped over, never a whole clause.
constexpr std::size_t kLookAhead = 3;

}  // namespace

std::vector<stage::TextSpan> textWords(std::string_view text) {
    std::vector<stage::TextSpan> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !inWord(static_cast<unsigned char>(text[i]))) ++i;
        const std::size_t begin = i;
        while (i < text.size() && inWord(static_cast<unsigned char>(text[i]))) ++i;
        if (i > begin) words.push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(i)});
    }
    return words;
}

std::vector<std::optional<stage::TextSpan>> spokenSpans(std::string_view text, const std::vector<SpokenWord>& spoken) {
    const std::vector<stage::TextSpan> words = textWords(text);
    std::vector<std::string> foldedWords;
    for (const stage::TextSpan& w : words) foldedWords.push_back(folded(text.substr(w.begin, w.end - w.begin)));
    std::vector<std::optional<stage::TextSpan>> spans;
    std::size_t next = 0;  // the first text word not yet matched
    for (const SpokenWord& word : spoken) {
        const std::string said = folded(word.word);
        std::optional<stage::TextSpan> found;
        for (std::size_t k = next; k < words.size() && k < next + kLookAhead && !said.empty(); ++k) {
            if (foldedWords[k] != said) continue;
            found = words[k];
            next = k + 1;
            break;
        }
        spans.push_back(found);
    }
    return spans;
}

}  // namespace practice
