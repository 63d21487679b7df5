// Installs every part of the conversation player.
#include "conversation/install.h"

namespace conversation {

// Reads the sentence script and the narration table once each, then passes them to the installers
// that use them.
void installConversation(stage::ScriptBook& scripts, const behaviour::Services& services) {
    const auto script = std::make_shared<const SentenceScript>(SentenceScript::fromPackage(services.package));
    const auto table = std::make_shared<const NarrationTable>(NarrationTable::fromPackage(services.package));
    installSentences(scripts, script, services.notices);
    // Passed by reference, since the stop frames are read during this call and no frame action
    // keeps the table.
    installNarrationTracks(scripts, *table);
    installDelay(scripts, services);
    installTransport(services, script, table);
    installTextControls(services);
}

}  // namespace conversation
