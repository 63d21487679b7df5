// The grammar the recogniser listens with: any of a list of words, in any order and number.
#pragma once

#include <string>
#include <vector>

namespace speech {

// A JSGF grammar whose one public rule is a loop over `words` (each spelled as the dictionary
// spells it; a word given twice counts once).
std::string wordLoopGrammar(const std::vector<std::string>& words);

}  // namespace speech
