// Per-symbol frame actions, kept sorted for lookup by frame.
#include "stage/script_book.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace stage {

FrameActions& FrameActions::frame(int frame, Action action) {
    auto at = std::lower_bound(actions_.begin(), actions_.end(), frame,
                               [](const auto& entry, int f) { return entry.first < f; });
    if (at != actions_.end() && at->first == frame)
        throw std::logic_error("frame " + std::to_string(frame) + " already carries an action");
    actions_.emplace(at, frame, std::move(action));
    return *this;
}

FrameActions& FrameActions::frames(std::vector<std::pair<int, Action>> added) {
    auto byFrame = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(added.begin(), added.end(), byFrame);
    // Refused before anything moves, so a refused batch leaves the actions as they were.
    for (std::size_t i = 0; i < added.size(); ++i)
        if ((i > 0 && added[i - 1].first == added[i].first) || at(added[i].first))
            throw std::logic_error("frame " + std::to_string(added[i].first) + " already carries an action");
    std::vector<std::pair<int, Action>> merged;
    merged.reserve(actions_.size() + added.size());
    std::merge(std::make_move_iterator(actions_.begin()), std::make_move_iterator(actions_.end()),
               std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()),
               std::back_inserter(merged), byFrame);
    actions_ = std::move(merged);
    return *this;
}

const Action* FrameActions::at(int frame) const {
    auto found = std::lower_bound(actions_.begin(), actions_.end(), frame,
                                  [](const auto& entry, int f) { return entry.first < f; });
    return (found != actions_.end() && found->first == frame) ? &found->second : nullptr;
}

int FrameActions::firstAfter(int frame) const {
    auto found = std::upper_bound(actions_.begin(), actions_.end(), frame,
                                  [](int f, const auto& entry) { return f < entry.first; });
    return found == actions_.end() ? 0 : found->first;
}

FrameActions& ScriptBook::script(std::string_view symbol) {
    auto found = scripts_.find(symbol);
    if (found == scripts_.end()) found = scripts_.emplace(std::string(symbol), FrameActions{}).first;
    return found->second;
}

const FrameActions* ScriptBook::find(std::string_view symbol) const {
    auto found = scripts_.find(symbol);
    return found == scripts_.end() ? nullptr : &found->second;
}

std::vector<std::string> ScriptBook::symbolNames() const {
    std::vector<std::string> names;
    names.reserve(scripts_.size());
    for (const auto& [name, actions] : scripts_) names.push_back(name);
    return names;
}

}  // namespace stage
