// Installs the practice tools: the holder's first frame stops it and wires the keys on the
// stage (once: a second wiring under the same identity changes nothing).
#include "practice/install.h"

#include "practice/keys.h"
#include "practice/names.h"
#include "stage/stage.h"

namespace practice {

void installPractice(stage::ScriptBook& scripts, const course::Services&) {
    scripts.script(names::kHolder).frame(names::kHolderFrame, [](stage::ClipRef self) {
        self.stop();
        stage::Stage& stage = self.stage();
        stage.on(stage::EventType::KeyDown, "practice.keys",
                 [&stage](const stage::Event& e) { answerKey(stage, e.key); });
    });
}

}  // namespace practice
