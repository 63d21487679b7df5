// The frames of `voc`: each section rests on its labelled frame, stands open on its open
// frame with the exit control wired, and its return frame sends it back to rest.
#include "stage/stage.h"
#include "vocabulary/install.h"
#include "vocabulary/names.h"

namespace vocabulary {

namespace {

// Wiring is keyed by id, so the open frame of every section, visited any number of times,
// leaves the exit control with these three handlers and no more.
void wireExit(stage::ClipRef panel) {
    using stage::Event;
    using stage::EventType;
    stage::ClipRef exit = panel.child(names::kExitName);
    exit.setHandCursor(true);
    exit.on(EventType::PointerEnter, "exitt.hover", [](const Event& e) { e.current.play(); });
    exit.on(EventType::PointerLeave, "exitt.hover", [](const Event& e) { e.current.play(); });
    exit.on(EventType::Click, "exitt.close", [](const Event& e) { e.current.stage().at(names::kPanel).play(); });
}

}  // namespace

void installSections(stage::ScriptBook& scripts) {
    stage::FrameActions& panel = scripts.script(names::kPanel);
    for (std::size_t i = 0; i < names::kSections.size(); ++i) {
        const names::Section& section = names::kSections[i];
        const std::string label = names::sectionLabel(static_cast<int>(i) + 1);
        panel.frame(section.rest, [](stage::ClipRef self) { self.stop(); });
        panel.frame(section.open, [](stage::ClipRef self) {
            self.stop();
            wireExit(self);
        });
        panel.frame(section.back, [label](stage::ClipRef self) { self.stopAt(label); });
    }
}

}  // namespace vocabulary
