// The about panel: opened by `about`, closed by its exit control, which plays its hover
// animation as the pointer comes and goes. It leaves the conversation alone.
#include "app/install.h"
#include "app/names.h"
#include "stage/stage.h"

namespace app {

void installAboutPanel(stage::ScriptBook& scripts, const course::Services& services) {
    using stage::ClipRef;
    using stage::Event;
    using stage::EventType;
    stage::FrameActions& about = scripts.script(names::kAboutPanel);
    about.frame(names::kAboutRest, [](ClipRef self) { self.stop(); });
    about.frame(names::kAboutOpen, [](ClipRef self) {
        ClipRef exit = self.child(names::kAboutExit);
        exit.setHandCursor(true);
        exit.on(EventType::PointerEnter, "exitt3.hover", [](const Event& e) { e.current.play(); });
        exit.on(EventType::PointerLeave, "exitt3.hover", [](const Event& e) { e.current.play(); });
        exit.on(EventType::Click, "exitt3.close",
                [](const Event& e) { e.current.stage().at(names::kAboutPanel).playFrom(names::kAboutOpen); });
        self.stop();
    });
    services.controls.provide(names::kAboutButton, EventType::Click, [](const Event& e) {
        e.current.stage().at(names::kAboutPanel).playFrom(names::kAboutOpening);
    });
}

}  // namespace app
