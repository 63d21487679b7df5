// The practice tools beside the conversation, held by the clip `practice` on the main screen:
// short cuts on a desktop keyboard to the main screen's controls, the words marked as they are
// spoken (a tap on one says it), saying a sentence again, with time to repeat it or over and
// over, Say it (the learner's own take of the sentence, heard and judged), keeping the
// learner's place across runs, the ring lit around play while the narration plays, and the
// study tip of the lesson the learner is in. They hear of the conversation through its notices.
#pragma once

#include "behaviour/services.h"
#include "content/contract.h"
#include "stage/script_book.h"

namespace practice {

void installPractice(stage::ScriptBook& scripts, const behaviour::Services& services);
content::Contract practiceContract(const content::Package& package);

}  // namespace practice
