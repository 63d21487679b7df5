// The root's `vocabulary` button: the panel plays on from where it stands (closed, it opens;
// open, it closes, and a word it says stops; on its way, it goes on), and the conversation
// waits either way.
#include "behaviour/panels.h"
#include "stage/stage.h"
#include "vocabulary/install.h"
#include "vocabulary/names.h"

namespace vocabulary {

void installOpener(const behaviour::Services& services) {
    behaviour::provideOpener(
        services.controls, services.notices, names::kOpener,
        [](stage::Stage& stage) {
            stopSaying(stage);
            stage.at(names::kPanel).play();
        },
        behaviour::OverConversation::Waits);
}

}  // namespace vocabulary
