/*
 * Puts the panel under shared ownership before calling install(), which takes shared_from_this(),
 * with its lines read once from the package.
 */
#include "transcript/install.h"

#include <memory>

#include "transcript/panel.h"

namespace transcript {

void installTranscript(stage::ScriptBook& scripts, const behaviour::Services& services) {
    const auto panel = std::make_shared<TranscriptPanel>(services.notices, Lines::fromPackage(services.package));
    panel->install(scripts, services);
}

}  // namespace transcript
