// The handlers of the root's controls, provided by the subsystem that owns each control and
// wired by the root timeline's frame actions at the frame the course names. A control whose
// subsystem provides no handler for an event stays unwired for it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "stage/clip_ref.h"
#include "stage/events.h"

namespace behaviour {

class ControlHandlers {
public:
    void provide(std::string_view control, stage::EventType event, stage::Handler handler);
    // Wires on `control` the handler provided for its instance name and `event`.
    void wire(stage::ClipRef control, stage::EventType event) const;
    bool provides(std::string_view control, stage::EventType event) const;

private:
    std::map<std::pair<std::string, stage::EventType>, stage::Handler, std::less<>> handlers_;
};

}  // namespace behaviour
