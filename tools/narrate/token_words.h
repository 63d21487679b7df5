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

// Names each word of a speech of `spoken` (a text respelt word for word from `written`, as
// narration/said_as.h does: "I reed" for "I read") as `written` writes it, so that the words kept
// beside the sound are the text's. The words are found in order, in any case; a speech whose
// texts do not have one word for each is left as it is.
void nameAsWritten(std::vector<SpokenWord>& words, const std::string& spoken, const std::string& written);

}  // namespace narrate
