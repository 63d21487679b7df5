// The root's `vocabulary` button: the panel plays on from where it stands (closed, it opens;
// open, it closes; on its way, it goes on), and the conversation halts either way.
#include "conversation/delay.h"
#include "conversation/narration.h"
#include "stage/stage.h"
#include "vocabulary/install.h"
#include "vocabulary/names.h"

namespace vocabulary {

void installOpener(const course::Services& services) {
    services.controls.provide(names::kOpener, stage::EventType::Click, [](const stage::Event& e) {
        stage::Stage& stage = e.current.stage();
        stage.at(names::kPanel).play();
        conversation::haltNarration(stage);
        conversation::cancelDelay(stage);
    });
}

}  // namespace vocabulary
