// The vocabulary panel's behaviour: the ten sections of `voc`, each resting closed on its
// label, opened by the root's `vocabulary` button and closed by the panel's `exitt`.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "behaviour/services.h"
#include "content/contract.h"
#include "stage/script_book.h"

namespace vocabulary {

void installVocabulary(stage::ScriptBook& scripts, const behaviour::Services& services);
// What the panel needs of the content.
content::Contract vocabularyContract(const content::Package& package);

// The parts, each in its own file.
// The first and last frame of each word's saying on `voc_say`, by its label.
using Sayings = std::map<std::string, std::pair<int, int>, std::less<>>;
void installSections(stage::ScriptBook& scripts, std::shared_ptr<const Sayings> sayings);
void installExitHover(stage::ScriptBook& scripts);
void installOpener(const behaviour::Services& services);
// The frames of `voc_say`, read from the package: its rest, and the stop after each saying.
std::shared_ptr<const Sayings> installSaying(stage::ScriptBook& scripts, const content::Package& package);
// On an open frame: each of lesson `lesson`'s cards says its word when tapped.
void wireWordCards(stage::ClipRef panel, int lesson, const std::shared_ptr<const Sayings>& sayings);
// Whatever the panel says stops: it is closing.
void stopSaying(stage::Stage& stage);
// The panel as others see it: at rest on any section's rest frame, open on any open frame.
void declarePanel(behaviour::Panels& panels);

}  // namespace vocabulary
