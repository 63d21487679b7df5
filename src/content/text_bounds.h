// What a text the course draws may hold. Text layout breaks lines between words, and a word
// too long for any line is measured again and again, so one very long word can hold up the
// drawing for minutes; a text is valid UTF-8 so that it shows as written and every message
// that quotes it stays readable.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace content {

inline constexpr std::size_t kLongestText = 2000;  // characters
inline constexpr std::size_t kLongestWord = 80;    // characters between blanks

// What is wrong with `text`, or "" when it may be drawn.
std::string textProblem(std::string_view text);

}  // namespace content
