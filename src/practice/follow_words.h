// Follow the words: while a sentence is narrated, the word being spoken is marked in the
// sentence's text. The narration tracks carry the marks as frame actions on the frames where
// words begin and end, from the word times `narrate` keeps beside each sentence; the marks
// cost nothing between words and nothing at all while the course waits. A tap on a word of
// the sentence says that word alone.
#pragma once

#include <functional>

#include "behaviour/services.h"
#include "stage/script_book.h"
#include "stage/stage.h"

namespace practice {

// Wires the tap on a word of the sentence, which says that word alone; empty when no
// sentence has word times.
using WireWordTaps = std::function<void(stage::Stage&)>;

// Installs the marks on the narration tracks.
WireWordTaps installFollowWords(stage::ScriptBook& scripts, const course::Services& services);

}  // namespace practice
