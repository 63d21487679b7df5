// Behaviour attached to content: per symbol, an action for any of its frames. An action runs
// in every clip of that symbol each time its playhead enters that frame.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "stage/clip_ref.h"

namespace stage {

using Action = std::function<void(ClipRef self)>;

class FrameActions {
public:
    // Attaches `action` to `frame`; a frame carries at most one action.
    FrameActions& frame(int frame, Action action);
    // Attaches many actions in one pass. Attaching them one by one among actions already
    // there moves every later action each time; a narration track takes thousands.
    FrameActions& frames(std::vector<std::pair<int, Action>> added);
    // The action on `frame`, or nullptr. Binary search: symbols may have tens of thousands of
    // frames and a few hundred actions.
    const Action* at(int frame) const;
    std::size_t size() const { return actions_.size(); }
    // The last frame that carries an action, or 0 when none does.
    int lastFrame() const { return actions_.empty() ? 0 : actions_.back().first; }
    // The first frame after `frame` that carries an action, or 0 when none does.
    int firstAfter(int frame) const;

private:
    std::vector<std::pair<int, Action>> actions_;  // sorted by frame
};

// Behaviour is installed before the stage that uses it is built: a clip looks up the actions
// of its symbol once, when it arrives.
class ScriptBook {
public:
    // The actions of the symbol named `symbol`, created on first use.
    FrameActions& script(std::string_view symbol);
    const FrameActions* find(std::string_view symbol) const;
    // Names of every symbol that carries behaviour, for the content check.
    std::vector<std::string> symbolNames() const;

private:
    std::map<std::string, FrameActions, std::less<>> scripts_;
};

}  // namespace stage
