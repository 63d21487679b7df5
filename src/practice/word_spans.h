// Where each spoken word stands in the sentence's text. The synthesiser names words in lower
// case without punctuation, in plain letters, a clitic apart ("let" "'s"), and may say what
// the text writes otherwise (a number as words, "read" as "red"), so the spoken words are
// matched in order against the text's words; a word said otherwise is given the one text word
// left between its neighbours, and else goes unmarked rather than marking the wrong one.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "practice/word_times.h"
#include "stage/clip_ref.h"

namespace practice {

// The text's words: runs of letters, digits and apostrophes (any byte beyond ASCII counts as
// a letter, so accented words stay whole).
std::vector<stage::TextSpan> textWords(std::string_view text);

// For each spoken word, its span in `text`, or nullopt when it matches no word there.
std::vector<std::optional<stage::TextSpan>> spokenSpans(std::string_view text, const std::vector<SpokenWord>& spoken);

}  // namespace practice
