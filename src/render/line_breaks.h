// Where a line of text may end, by the rules of Unicode's line breaking that matter in the
// course's texts: after spaces, after a hyphen or a dash inside a word, after a slash before a
// letter; never before closing punctuation, inside a number or after an opening bracket.
// Explicit line breaks end paragraphs.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace render {

struct Paragraph {
    std::size_t begin = 0, end = 0;  // bytes, the break that ends it left out
};

// The paragraphs of `text` (well-formed UTF-8), split at "\n", "\r\n", "\r" and U+2029.
std::vector<Paragraph> paragraphsOf(std::string_view text);

// The bytes of `text` (one paragraph) before which a line may start, in order: never 0, and
// never the end.
std::vector<std::size_t> breakOpportunities(std::string_view text);

// The start of each character of `text`, in order, and then its end.
std::vector<std::size_t> characterStarts(std::string_view text);

// Whether the byte is a space a line may end in without it counting towards the line's width.
bool isBreakSpace(char c);

}  // namespace render
