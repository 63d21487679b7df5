// The application shell's behaviour: start-up and the root timeline, the volume control, the
// about panel, the links and the lesson-movie steppers.
#pragma once

#include "behaviour/services.h"
#include "content/contract.h"
#include "stage/script_book.h"

namespace course {

void installShell(stage::ScriptBook& scripts, const Services& services);
content::Contract shellContract(const std::string& rootSymbol);

void installStartUp(stage::ScriptBook& scripts, const Services& services);
void installVolume(stage::ScriptBook& scripts, const Services& services);
void installAboutAndLinks(stage::ScriptBook& scripts, const Services& services);

}  // namespace course
