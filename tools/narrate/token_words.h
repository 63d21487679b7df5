// The words of a token as a synthesiser reports it: RHVoice names a stretch of the text between
// spaces ("Hello!", "café-time?") where the course marks words (runs of letters, digits and
// apostrophes), so the token's time is shared among its words by their letters.
#pragma once

#include <string>
#include <vector>

#include "speech.h"

namespace narrate {

// Appends each word of `token` with its share of the time from `start` to `end`; a token of
// punctuation alone adds nothing.
void addTokenWords(const std::string& token, double start, double end, std::vector<SpokenWord>& words);

}  // namespace narrate
