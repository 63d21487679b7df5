// Installs every part of the conversation player.
#include "conversation/install.h"

namespace conversation {

void installConversation(stage::ScriptBook& scripts, const course::Services& services) {
    installSentences(scripts);
    // The narration table is read once; the stop points and the play button share it.
    const auto table = std::make_shared<const NarrationTable>(NarrationTable::fromPackage(services.package));
    installNarrationTracks(scripts, *table);
    installDelay(scripts, services);
    installTransport(services, table);
    installTextDisplay(services);
}

}  // namespace conversation
