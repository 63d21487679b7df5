// Splits one line of a scene file or package.course into words: plain words, quoted strings
// and key=value attributes, up to a comment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace content {

struct Word {
    std::string key;   // the attribute's key; empty for a word that is not key=value
    std::string text;  // the word, or the attribute's value, without quotes or escapes
    bool quoted = false;

    bool isAttribute() const { return !key.empty(); }
};

struct LexedLine {
    std::vector<Word> words;  // on an error, the words before it
    std::string error;        // empty when the line is well formed
};

LexedLine lexLine(std::string_view line);

// The lexing error of `line`, naming the statement when its keyword was read.
std::string describeLexError(const LexedLine& line);

}  // namespace content
