// Characters are counted as UTF-8 sequences; a word ends at any blank, tab or line break.
#include "content/text_bounds.h"

#include "text/utf8.h"

namespace content {

namespace {

// Measures a text in one pass over its UTF-8 sequences, tracking the total and the longest run
// without blanks, then compares both with their limits. Invalid UTF-8 ends the pass at once, and
// the total is judged before the word, so at most one problem is named.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string textProblem(std::string_view text) {
    std::size_t characters = 0, word = 0, longestWord = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = text::sequenceLength(text, at);
        // Returning here also keeps the loop from standing still on a zero length.
        if (length == 0) return "the text is not valid UTF-8 at byte " + std::to_string(at + 1);
        ++characters;
        // For "ab cd" the count runs 1, 2, 0, 1, 2, so the longest word is 2.
        word = isBlank(text[at]) ? 0 : word + 1;
        if (word > longestWord) longestWord = word;
        at += length;
    }
    if (characters > kLongestText)
        return "the text has " + std::to_string(characters) + " characters; a text may hold at most " +
               std::to_string(kLongestText);
    if (longestWord > kLongestWord)
        return "the text has a word of " + std::to_string(longestWord) + " characters; a word may have at most " +
               std::to_string(kLongestWord);
    return "";
}

}  // namespace content
