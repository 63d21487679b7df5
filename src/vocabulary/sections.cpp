// The frames of `voc`: each section rests on its labelled frame, stands open on its open
// frame with the exit control wired, and its return frame sends it back to rest.
#include <algorithm>

#include "behaviour/panels.h"
#include "stage/stage.h"
#include "vocabulary/install.h"
#include "vocabulary/names.h"

namespace vocabulary {

namespace {

// Wiring is keyed by id, so the open frame of every section, visited any number of times,
// leaves the exit control with the same handlers and no more.
void wireExit(stage::ClipRef panel) {
    behaviour::wireExit(panel.child(names::kExitName), "exitt",
                        [](stage::Stage& stage) {
                            stopSaying(stage);
                            stage.at(names::kPanel).play();
                        });
}

template <class Frame>
bool anySection(int frame, Frame frameOf) {
    return std::any_of(names::kSections.begin(), names::kSections.end(),
                       [&](const names::Section& section) { return frameOf(section) == frame; });
}

}  // namespace

void declarePanel(behaviour::Panels& panels) {
    panels.declare({std::string(names::kPanel), std::string(names::kExit),
                    [](int frame) { return anySection(frame, [](const names::Section& s) { return s.rest; }); },
                    [](int frame) { return anySection(frame, [](const names::Section& s) { return s.open; }); }});
}

void installSections(stage::ScriptBook& scripts, std::shared_ptr<const Sayings> sayings) {
    stage::FrameActions& panel = scripts.script(names::kPanel);
    for (std::size_t i = 0; i < names::kSections.size(); ++i) {
        const names::Section& section = names::kSections[i];
        const std::string label = names::sectionLabel(static_cast<int>(i) + 1);
        panel.frame(section.rest, [](stage::ClipRef self) { self.stop(); });
        const int lesson = static_cast<int>(i) + 1;
        panel.frame(section.open, [lesson, sayings](stage::ClipRef self) {
            self.stop();
            wireExit(self);
            wireWordCards(self, lesson, sayings);
        });
        panel.frame(section.back, [label](stage::ClipRef self) { self.stopAt(label); });
    }
}

}  // namespace vocabulary
