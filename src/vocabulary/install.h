// The vocabulary panel's behaviour: the ten sections of `voc`, each resting closed on its
// label, opened by the root's `vocabulary` button and closed by the panel's `exitt`.
#pragma once

#include "behaviour/services.h"
#include "content/contract.h"
#include "stage/script_book.h"

namespace vocabulary {

void installVocabulary(stage::ScriptBook& scripts, const behaviour::Services& services);
// What the panel needs of the content.
content::Contract vocabularyContract(const content::Package& package);

// The parts, each in its own file.
void installSections(stage::ScriptBook& scripts);
void installExitHover(stage::ScriptBook& scripts);
void installOpener(const behaviour::Services& services);
// The panel as others see it: at rest on any section's rest frame, open on any open frame.
void declarePanel(behaviour::Panels& panels);

}  // namespace vocabulary
