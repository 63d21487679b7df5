// Latin letters with accents written as their plain letters ("café" as "cafe"): the speech
// synthesiser and the recogniser's dictionary know English spelling only, and a word they
// give back must still be found in the text it came from.
#pragma once

#include <string>
#include <string_view>

namespace text {

// `text` with each accented Latin letter (U+00C0 to U+017F) replaced by its plain letter or
// letters ("æ" as "ae", "ß" as "ss"); every other character is kept as it is.
std::string plainLetters(std::string_view text);

}  // namespace text
