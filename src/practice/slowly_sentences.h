// The sentences as "Slowly" says them: for each sentence, where its slow segment runs on the
// frames of `slow_sentences` and the words spoken there, from the clip's labels and the word
// times narrate keeps beside each slow segment (none when the narration was not built: the
// sentence is then said without marks, or in silence).
#pragma once

#include <map>
#include <vector>

#include "behaviour/services.h"
#include "practice/sentences.h"

namespace practice {

struct SlowSentence {
    int first = 0;  // the label's frame, where the slow speech begins
    int stop = 0;   // where the clip stops: just after the last word, else the frame before the next label
    std::vector<Word> words;  // frames of the slow clip
};

using SlowSentences = std::map<int, SlowSentence>;

SlowSentences readSlowSentences(const behaviour::Services& services);

}  // namespace practice
