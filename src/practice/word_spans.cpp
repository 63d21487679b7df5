#include "practice/word_spans.h"

#include <cctype>
#include <string>

#include "text/plain_letters.h"

namespace practice {

namespace {

bool inWord(unsigned char c) { return std::isalnum(c) || c == '\'' || c >= 0x80; }

// A word as the synthesiser would name it: lower case, plain letters and digits only.
std::string folded(std::string_view word) {
    std::string out;
    for (const unsigned char c : text::plainLetters(word))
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
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> matched(spoken.size(), kNone);  // the text word each spoken word says

    // The words said as written, in order. The voice says a clitic apart ("let" then "'s"):
    // the two are one word of the text.
    std::size_t next = 0;  // the first text word not yet matched
    for (std::size_t i = 0; i < spoken.size(); ++i) {
        const std::string said = folded(spoken[i].word);
        const bool clitic = i + 1 < spoken.size() && spoken[i + 1].word.starts_with('\'');
        const std::string joined = clitic ? folded(spoken[i].word + spoken[i + 1].word) : std::string();
        for (std::size_t k = next; k < words.size() && k < next + kLookAhead && !said.empty(); ++k) {
            if (clitic && foldedWords[k] == joined) {
                matched[i] = matched[i + 1] = k;
                ++i;
            } else if (foldedWords[k] != said) {
                continue;
            } else {
                matched[i] = k;
            }
            next = k + 1;
            break;
        }
    }
    // Words said otherwise than written ("red" for "read", "missus" for "Mrs", "t v" for
    // "TV", a number in digits): a run of spoken words matching nothing, between two that
    // match (or an end of the sentence) which leave exactly one text word between them, says
    // that word.
    for (std::size_t i = 0; i < spoken.size();) {
        if (matched[i] != kNone) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < spoken.size() && matched[j] == kNone) ++j;
        const std::size_t before = i == 0 ? kNone : matched[i - 1];
        const std::size_t after = j == spoken.size() ? words.size() : matched[j];
        const std::size_t first = before == kNone ? 0 : before + 1;
        if (after == first + 1)
            for (std::size_t r = i; r < j; ++r) matched[r] = first;
        i = j;
    }
    std::vector<std::optional<stage::TextSpan>> spans;
    for (const std::size_t k : matched) spans.push_back(k == kNone ? std::nullopt : std::optional(words[k]));
    return spans;
}

}  // namespace practice
