// Which of several pronunciations of one word a stretch of speech carries, as the recogniser
// (pocketsphinx's US English model) finds it: the speech is aligned to a grammar of its known words
// with the word's candidates side by side, and the best path names one. RHVoice reports no phones,
// so this is how the tests hear which sounds it gave a word.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "speech.h"

namespace narration::testing {

// `before` and `after`: the words around the one in question, in lower case (words of the
// recogniser's dictionary); `candidates`: phones without stress ("Y UW Z"). The index of the
// candidate heard; throws std::runtime_error when the recogniser cannot be set up or hears none.
std::size_t pronunciationHeard(const narrate::Speech& speech, const std::string& before, const std::string& after,
                               const std::vector<std::string>& candidates);

}  // namespace narration::testing
