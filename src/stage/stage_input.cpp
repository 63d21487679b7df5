// Delivery of taps, pointer movement, slider drags, the wheel, claimed drags, keys and lifecycle notices to handlers.
#include "stage/stage.h"

#include <algorithm>

namespace stage {

// A repeated type and id pair is ignored, so the handler wired first keeps its place in the order
// and the new one is dropped. The same id may still be wired once under each event type.
void Stage::wire(Clip& clip, EventType type, HandlerId id, Handler handler) {
    const bool wired = std::any_of(clip.handlers.begin(), clip.handlers.end(), [&](const WiredHandler& w) {
        return w.type == type && w.id == id;
    });
    if (!wired) clip.handlers.push_back({type, std::move(id), std::move(handler)});
}

void Stage::on(EventType type, HandlerId id, Handler handler) {
    const bool wired = std::any_of(stageHandlers_.begin(), stageHandlers_.end(), [&](const WiredHandler& w) {
        return w.type == type && w.id == id;
    });
    if (!wired) stageHandlers_.push_back({type, std::move(id), std::move(handler)});
}

namespace {

// Handlers may wire and unwire others while they run; each handler of this moment runs once.
std::vector<Handler> handlersFor(const std::vector<WiredHandler>& wired, EventType type) {
    // Copies, not pointers into the list: a handler that wires another can make the vector
    // reallocate. A handler unwired by an earlier one in the same delivery still runs.
    std::vector<Handler> matching;
    for (const WiredHandler& w : wired)
        if (w.type == type) matching.push_back(w.handler);
    return matching;
}

}  // namespace

bool Stage::deliver(Clip& clip, const Event& event) {
    const std::vector<Handler> handlers = handlersFor(clip.handlers, event.type);
    // Each handler gets its own guard, so a missing target ends that handler and the next still
    // runs. The clip is not read after the copy is taken, so a handler may remove it.
    for (const Handler& handler : handlers) guarded([&] { handler(event); });
    // Tells whether handlers were wired, even if each of them was abandoned partway.
    return !handlers.empty();
}

// Climbs through the parents until the lookup yields null; one hidden container is enough to
// refuse. Only visibility counts here: takesPointer asks passThrough of the control alone, so a
// container's setting does not block its children.
bool Stage::reachable(const Clip& clip) const {
    for (const Clip* at = &clip; at; at = get(at->parent))
        if (!at->visible) return false;
    return true;
}

bool Stage::takesPointer(ClipRef control) {
    const Clip* clip = get(control.id());
    return clip && reachable(*clip) && !clip->passThrough;
}

// The click goes to the control's handlers, then to each containing clip's, outwards. The
// route is fixed before the first handler runs.
bool Stage::click(ClipRef control) { return click(control, std::nullopt); }

bool Stage::click(ClipRef control, std::optional<std::size_t> textIndex) {
    if (!takesPointer(control)) return false;
    // Holds ids, not pointers, because handlers may remove clips on the way. A button inside a box
    // gives button, box, root.
    std::vector<ClipId> route;
    for (const Clip* at = get(control.id()); at; at = get(at->parent)) route.push_back(at->self);
    Event event{EventType::Click, control, control, {}, nullptr, textIndex};
    for (const ClipId id : route) {
        Clip* clip = get(id);
        // A clip that an earlier handler removed is skipped, while the remaining containers still
        // get the click.
        if (!clip) continue;
        event.current = ClipRef(this, id);
        deliver(*clip, event);
    }
    // The control took the click even if no clip on the route handles it.
    return true;
}

bool Stage::pointerEnter(ClipRef control) {
    if (!takesPointer(control)) return false;
    // Goes to the control alone, not outwards as a click does. The lookup cannot be null, since
    // takesPointer has just found the clip and nothing ran in between.
    deliver(*get(control.id()), Event{EventType::PointerEnter, control, control, {}, nullptr, std::nullopt});
    return true;
}

bool Stage::pointerLeave(ClipRef control) {
    if (!takesPointer(control)) return false;
    deliver(*get(control.id()), Event{EventType::PointerLeave, control, control, {}, nullptr, std::nullopt});
    return true;
}

bool Stage::dragThumb(ClipRef slider, double value) {
    if (!takesPointer(slider) || get(slider.id())->symbol->kind != SymbolKind::Slider) return false;
    slider.setSliderValue(value);
    // The value is set first, so handlers see the new one. The slider is then looked up again: if
    // it is gone, the notice is dropped but the drag still counts as taken.
    if (Clip* clip = get(slider.id())) deliver(*clip, Event{EventType::ThumbDrag, slider, slider, {}, nullptr, std::nullopt});
    return true;
}

namespace {

bool handles(const Clip& clip, EventType type) {
    return std::any_of(clip.handlers.begin(), clip.handlers.end(), [type](const WiredHandler& w) {
        return w.type == type;
    });
}

}  // namespace

bool Stage::wheel(ClipRef control, double notches) {
    if (!takesPointer(control)) return false;
    for (Clip* at = get(control.id()); at; at = get(at->parent))
        if (handles(*at, EventType::Wheel)) {
            // Keeps the control under the pointer as the origin, with the handling clip as
            // current. Containers further out get nothing, even if they handle Wheel too.
            Event event{EventType::Wheel, control, ClipRef(this, at->self), {}, nullptr, std::nullopt};
            event.delta = notches;
            return deliver(*at, event);
        }
    return false;
}

std::optional<ClipRef> Stage::dragClaimer(ClipRef control) {
    if (!takesPointer(control)) return std::nullopt;
    for (const Clip* at = get(control.id()); at; at = get(at->parent))
        if (handles(*at, EventType::Drag)) return ClipRef(this, at->self);
    return std::nullopt;
}

bool Stage::drag(ClipRef claimer, double dy) {
    // Asked again on every move, because the claimer may have been hidden or removed since the
    // press.
    if (!takesPointer(claimer)) return false;
    Event event{EventType::Drag, claimer, claimer, {}, nullptr, std::nullopt};
    event.delta = dy;
    return deliver(*get(claimer.id()), event);
}

bool Stage::keyDown(std::string_view key) {
    bool prevented = false;
    // The event is const, but handlers can set the local flag through its pointer, which is valid
    // only during this call. Cancelling does not stop later handlers from running.
    const Event event{EventType::KeyDown, {}, {}, key, &prevented, std::nullopt};
    for (const Handler& handler : handlersFor(stageHandlers_, EventType::KeyDown))
        guarded([&] { handler(event); });
    return prevented;
}

void Stage::activate() {
    const Event event{EventType::Activate, {}, {}, {}, nullptr, std::nullopt};
    for (const Handler& handler : handlersFor(stageHandlers_, EventType::Activate))
        guarded([&] { handler(event); });
}

void Stage::deactivate() {
    const Event event{EventType::Deactivate, {}, {}, {}, nullptr, std::nullopt};
    for (const Handler& handler : handlersFor(stageHandlers_, EventType::Deactivate))
        guarded([&] { handler(event); });
}

}  // namespace stage
