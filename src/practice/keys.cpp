// The keys act only through the controls: Space taps pause while the conversation runs and
// play while it stands still, the arrows tap next and previous, a digit taps its lesson's item
// in the menu, Escape taps the exit of the panel that stands open (the grammar board answers
// it by itself, from the start of its opening). While a panel is out, only Escape acts: the
// panel lies over the controls the other keys would tap, and the quiz's answer fields take
// digits and blanks as typed text.
#include "practice/keys.h"

#include <algorithm>
#include <optional>

#include "practice/names.h"

namespace practice {

namespace {

namespace keys = names::keys;
using stage::ClipRef;
using stage::Stage;

// Taps the control at `path` as a finger would; a control that is not there, is hidden or
// takes no taps, takes none from a key either.
void tap(Stage& stage, std::string_view path) {
    if (const std::optional<ClipRef> control = stage.find(path)) stage.click(*control);
}

// The conversation runs while a track narrates or a pause counts down to the next sentence.
bool conversationRuns(Stage& stage) {
    namespace cn = conversation::names;
    for (const std::string_view track : cn::kTracks)
        if (const auto clip = stage.find(track); clip && clip->isPlaying()) return true;
    const auto timer = stage.find(cn::kDelayTimer);
    return timer && timer->isPlaying();
}

std::optional<int> lessonOfKey(std::string_view key) {
    if (key.starts_with(keys::kKeypadPrefix)) key.remove_prefix(keys::kKeypadPrefix.size());
    const auto digit = std::find(keys::kDigits.begin(), keys::kDigits.end(), key);
    if (digit == keys::kDigits.end()) return std::nullopt;
    return static_cast<int>(digit - keys::kDigits.begin()) + 1;
}

bool oneOf(std::string_view key, const auto& names) {
    return std::find(std::begin(names), std::end(names), key) != std::end(names);
}

}  // namespace

void answerKey(Stage& stage, const behaviour::Panels& panels, std::string_view key) {
    if (key == keys::kClose) {
        if (const auto exit = panels.exitOfOpenPanel(stage)) tap(stage, *exit);
        return;
    }
    if (panels.anyOut(stage)) return;
    namespace cn = conversation::names;
    if (key == keys::kPlayPause) return tap(stage, conversationRuns(stage) ? cn::kPause : cn::kPlay);
    if (oneOf(key, keys::kNext)) return tap(stage, cn::kNext);
    if (oneOf(key, keys::kPrevious)) return tap(stage, cn::kPrevious);
    if (const std::optional<int> lesson = lessonOfKey(key)) tap(stage, lessons::names::itemPath(*lesson));
}

}  // namespace practice
