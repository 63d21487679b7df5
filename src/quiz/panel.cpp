// The quiz panel: opened from rest by the root's `quizee`, which also halts the narration and
// ends a pending pause; closed by its exit control, which pulses as the pointer comes and
// goes. Closing resumes nothing: the conversation waits for the learner's transport controls.
#include "conversation/delay.h"
#include "conversation/narration.h"
#include "quiz/install.h"
#include "quiz/names.h"
#include "stage/stage.h"

namespace quiz {

namespace {

using stage::ClipRef;
using stage::Event;
using stage::EventType;

void wireExit(ClipRef exit) {
    exit.setHandCursor(true);
    exit.on(EventType::PointerEnter, "exitt3.hover", [](const Event& e) { e.current.play(); });
    exit.on(EventType::PointerLeave, "exitt3.hover", [](const Event& e) { e.current.play(); });
    exit.on(EventType::Click, "exitt3.close",
            [](const Event& e) { e.current.stage().at(names::kPanel).playFrom(names::kPanelClosing); });
}

}  // namespace

void installPanel(stage::ScriptBook& scripts, const course::Services& services) {
    stage::FrameActions& panel = scripts.script(names::kPanel);
    panel.frame(names::kPanelRest, [](ClipRef self) { self.stop(); });
    panel.frame(names::kPanelOpen, [](ClipRef self) {
        wireExit(self.child(names::kExit));
        self.stop();
        checkOnEnter(self.stage());
    });
    // The exit's pulse runs from its resting frame once round and back to it.
    scripts.script(names::kExitSymbol).frame(1, [](ClipRef self) { self.stop(); });

    // Sent to its rest frame, where it already stands, the panel plays on into its opening;
    // from anywhere else the rest frame's action stops it there at once.
    services.controls.provide(names::kOpener, EventType::Click, [](const Event& e) {
        stage::Stage& stage = e.current.stage();
        stage.at(names::kPanel).playFrom(names::kPanelRest);
        conversation::haltNarration(stage);
        conversation::cancelDelay(stage);
    });
}

}  // namespace quiz
