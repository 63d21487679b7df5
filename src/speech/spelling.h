// Words as the recogniser's dictionary spells them: what the recogniser, the pruned dictionary
// and the course agree on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace speech {

// A word of a text as the dictionary spells it: lower case, in plain letters ("café" as
// "cafe"), apostrophes kept, other punctuation dropped; a word in another script stays as
// written (the dictionary has none such, so it is not scored).
std::string dictionarySpelling(std::string_view word);

}  // namespace speech
