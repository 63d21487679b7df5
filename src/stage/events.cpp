// Names of events, for messages and the simulator's log.
#include "stage/events.h"

namespace stage {

std::string_view eventName(EventType type) {
    switch (type) {
        case EventType::Click: return "click";
        case EventType::PointerEnter: return "pointerEnter";
        case EventType::PointerLeave: return "pointerLeave";
        case EventType::ThumbDrag: return "thumbDrag";
        case EventType::Wheel: return "wheel";
        case EventType::Drag: return "drag";
        case EventType::KeyDown: return "keyDown";
        case EventType::Activate: return "activate";
        case EventType::Deactivate: return "deactivate";
    }
    return "event";
}

}  // namespace stage
