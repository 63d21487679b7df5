// The grammar section's behaviour: the opener's handlers, the board and its open rule, the
// cards and their close rule, the card faces, the exit, the stages, the page clips with their
// controls, and the narration clips that turn the pages.
#pragma once

#include "behaviour/services.h"
#include "content/contract.h"
#include "grammar/names.h"
#include "stage/script_book.h"
#include "stage/stage.h"

namespace grammar {

void installGrammar(stage::ScriptBook& scripts, const behaviour::Services& services);
content::Contract grammarContract(const content::Package& package);

// The parts, each in its own file.
void installSection(stage::ScriptBook& scripts, const behaviour::Services& services);
void installBoard(stage::ScriptBook& scripts);
void installCards(stage::ScriptBook& scripts);
void installFaces(stage::ScriptBook& scripts);
void installStages(stage::ScriptBook& scripts);
void installPages(stage::ScriptBook& scripts);
void installNarrationClips(stage::ScriptBook& scripts);

// Shared by the parts.
// Every narration clip goes to its silent rest frame, in the order of the clip table.
void silenceNarration(stage::Stage& stage);
const names::Topic& topic(int number);
// The narration clip that narrates the topic's page, or nullptr.
const names::NarrationClip* narrationOf(int topic, int page);

}  // namespace grammar
