// The voice recorder's behaviour: the panel `Recordd` over the main screen, its record and
// play toggles, and the root button `record` that asks for the microphone and opens it.
#pragma once

#include "behaviour/services.h"
#include "content/contract.h"
#include "stage/script_book.h"

namespace recorder {

void installRecorder(stage::ScriptBook& scripts, const behaviour::Services& services);
content::Contract recorderContract(const content::Package& package);

}  // namespace recorder
