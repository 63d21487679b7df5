// The conversation player's behaviour: the sentence script on `txtcon`, the narration tracks,
// the pause between sentences, and the transport and text controls.
#pragma once

#include <memory>

#include "behaviour/services.h"
#include "content/contract.h"
#include "conversation/narration.h"
#include "conversation/sentence_script.h"
#include "stage/script_book.h"
#include "stage/stage.h"

namespace conversation {

void installConversation(stage::ScriptBook& scripts, const behaviour::Services& services);
// What the conversation needs of `package`, whose sentence table also says which speakers,
// lessons and cues there are.
content::Contract conversationContract(const content::Package& package);

// The parts, each in its own file. The script and the narration table are read once from the
// package and shared by the parts that use them.
using Script = std::shared_ptr<const SentenceScript>;
using Narration = std::shared_ptr<const NarrationTable>;

void installSentences(stage::ScriptBook& scripts, const Script& script, const behaviour::Notices& notices);
void installNarrationTracks(stage::ScriptBook& scripts, const NarrationTable& table);
void installDelay(stage::ScriptBook& scripts, const behaviour::Services& services);
void installTransport(const behaviour::Services& services, const Script& script, const Narration& table);
void installTextControls(const behaviour::Services& services);

}  // namespace conversation
