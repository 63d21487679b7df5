// Events delivered to handlers, and the identity by which a handler is wired.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "stage/clip_ref.h"

namespace stage {

// Handlers are keyed by event and identity (HandlerId): wiring the same identity again
// changes nothing, so frame actions that wire controls may run any number of times.
enum class EventType : unsigned char {
    Click,
    PointerEnter,
    PointerLeave,
    ThumbDrag,   // a slider's thumb moved under the learner's finger
    Wheel,       // the mouse wheel turned over the control
    Drag,        // a finger or the mouse, pressed on the control, moved: the control claimed the drag
    KeyDown,     // on the stage
    Activate,    // the application regained the foreground
    Deactivate,  // the application lost the foreground
};

std::string_view eventName(EventType type);

struct Event {
    EventType type = EventType::Click;
    ClipRef target;          // the control the event began at (none for stage events)
    ClipRef current;         // the clip whose handler runs now (none for stage events)
    std::string_view key;    // KeyDown: "back" for the hardware back key, else the key's name
    bool* defaultPrevented = nullptr;
    // Click on a text: the byte of its text under the finger, when the tap came from a point.
    std::optional<std::size_t> textIndex;
    // Wheel: notches turned, positive toward the learner (as a page moves on down). Drag: stage
    // pixels the pointer moved down since the drag's last event, negative when it moved up.
    double delta = 0;

    // KeyDown: cancel the key's default action (the back key would leave the application).
    void preventDefault() const {
        if (defaultPrevented) *defaultPrevented = true;
    }
};

using Handler = std::function<void(const Event&)>;

}  // namespace stage
