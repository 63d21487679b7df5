// Control handlers by instance name and event; the handler's identity is the pair, so a
// control wired again by a frame that runs again keeps one handler.
#include "behaviour/control_handlers.h"

#include <stdexcept>

namespace behaviour {

void ControlHandlers::provide(std::string_view control, stage::EventType event, stage::Handler handler) {
    auto key = std::make_pair(std::string(control), event);
    if (handlers_.contains(key))
        throw std::logic_error("two handlers for " + std::string(control) + " " + std::string(stage::eventName(event)));
    handlers_.emplace(std::move(key), std::move(handler));
}

bool ControlHandlers::provides(std::string_view control, stage::EventType event) const {
    return handlers_.contains(std::make_pair(std::string(control), event));
}

void ControlHandlers::wire(stage::ClipRef control, stage::EventType event) const {
    const std::string name(control.name());  // a control that is not there is a missing target
    auto found = handlers_.find(std::make_pair(name, event));
    if (found == handlers_.end()) return;
    control.on(event, name + "." + std::string(stage::eventName(event)), found->second);
}

}  // namespace behaviour
