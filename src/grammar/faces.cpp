// The card faces: each plays its entrance, then stops and wires its button to the hover clip
// beside it. A click on the button has no handler here: it reaches the card, which opens.
#include "grammar/install.h"

namespace grammar {

void installFaces(stage::ScriptBook& scripts) {
    using stage::Event;
    using stage::EventType;
    for (const names::Card& data : names::kCards)
        scripts.script(data.faceSymbol).frame(data.faceStop, [&data](stage::ClipRef self) {
            self.stop();
            stage::ClipRef button = self.child(data.button);
            button.on(EventType::PointerEnter, "face.hover", [&data](const Event& e) {
                e.current.stage().at(names::hoverPath(data)).playFrom(data.enterLabel);
            });
            button.on(EventType::PointerLeave, "face.hover", [&data](const Event& e) {
                e.current.stage().at(names::hoverPath(data)).playFrom(data.leaveLabel);
            });
        });
}

}  // namespace grammar
