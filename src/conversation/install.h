// The conversation player's behaviour: the sentence script on `txtcon`, the narration tracks,
// the pause between sentences, and the transport and text controls.
#pragma once

#include <memory>

#include "behaviour/services.h"
#include "content/contract.h"
#include "conversation/narration.h"
#include "stage/script_book.h"
#include "stage/stage.h"

namespace conversation {

void installConversation(stage::ScriptBook& scripts, const course::Services& services);
content::Contract conversationContract();

// The parts, each in its own file.
void installSentences(stage::ScriptBook& scripts);
void installNarrationTracks(stage::ScriptBook& scripts, const NarrationTable& table);
void installDelay(stage::ScriptBook& scripts, const course::Services& services);
void installTransport(const course::Services& services, std::shared_ptr<const NarrationTable> table);
void installTextDisplay(const course::Services& services);

}  // namespace conversation
