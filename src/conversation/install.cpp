// Installs every part of the conversation player.
#include "conversation/install.h"

namespace conversation {

void installConversation(stage::ScriptBook& scripts, const course::Services& services) {
    installSentences(scripts);
    installNarrationTracks(scripts, services);
    installDelay(scripts, services);
    installTransport(services);
    installTextDisplay(services);
}

}  // namespace conversation
