// The application shell's behaviour: start-up and the root timeline, the volume control, the
// about panel, the links and the lesson-movie steppers.
#pragma once

#include "behaviour/services.h"
#include "content/contract.h"
#include "stage/script_book.h"

namespace app {

void installShell(stage::ScriptBook& scripts, const behaviour::Services& services);
content::Contract shellContract(const content::Package& package);

// The parts, each in its own file.
void installRootTimeline(stage::ScriptBook& scripts, const behaviour::Services& services);
void installVolume(stage::ScriptBook& scripts, const behaviour::Services& services);
void installAboutPanel(stage::ScriptBook& scripts, const behaviour::Services& services);
void installLinks(const behaviour::Services& services);
void installLessonMovie(stage::ScriptBook& scripts, const behaviour::Services& services);

}  // namespace app
