// Slowly: a tap says the shown sentence again at about 0.7 of its pace, synthesised slowly when
// the course was built (the clip `slow_sentences`, see slowly_sentences.h), its words marked as
// they are said. Like "Say it again" it takes the conversation over: the narration halts, a
// pending pause or wait ends, and the conversation waits on the sentence while it is said and
// after. A second tap stops it, and so does whatever moves on or takes the conversation over.
#pragma once

#include <memory>

#include "behaviour/services.h"
#include "stage/script_book.h"

namespace practice {

class Slowly;

// Reads the slow sentences once.
std::shared_ptr<Slowly> makeSlowly(const behaviour::Services& services);
// The slow clip's frames: its rest, each word's mark and each sentence's end; the control's idle frame.
void installSlowly(stage::ScriptBook& scripts, const std::shared_ptr<Slowly>& slowly);
// Wires the control and what stops the slow sentence.
void wireSlowly(stage::ClipRef holder, const std::shared_ptr<Slowly>& slowly);

}  // namespace practice
