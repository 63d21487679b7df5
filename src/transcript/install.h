// The conversation so far: a panel over the main screen listing the lesson's lines up to the
// shown sentence, each with its speaker's face and name, the shown one marked; a tap on a line
// says it, the list follows the conversation and scrolls by a line with its arrows. It opens
// from a control in the practice row, and the conversation waits while it is out.
#pragma once

#include "behaviour/services.h"
#include "content/contract.h"
#include "stage/script_book.h"

namespace transcript {

void installTranscript(stage::ScriptBook& scripts, const behaviour::Services& services);
content::Contract transcriptContract(const content::Package& package);

}  // namespace transcript
