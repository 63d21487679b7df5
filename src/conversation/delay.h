// The pause between sentences: the delay selector `timerr`, whose current label is the delay
// setting, and the delay timer `delaytime` inside it.
#pragma once

#include <optional>
#include <string_view>

#include "stage/stage.h"

namespace conversation {

// `delaytime` goes to frame 1 and stops: a pending pause ends without resuming `txtcon`.
void cancelDelay(stage::Stage& stage);
// The label of `timerr`'s current frame: "t1" to "t4", another label, or none.
std::optional<std::string_view> delaySetting(stage::Stage& stage);
// Starts the pause the setting names; any other setting leaves the conversation waiting.
void startDelay(stage::Stage& stage, std::string_view setting);

}  // namespace conversation
