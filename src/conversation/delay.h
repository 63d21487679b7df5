// The pause between sentences: the delay selector `timerr`, whose current label is the delay
// setting, and the delay timer `delaytime` inside it.
#pragma once

#include <optional>
#include <string_view>

#include "behaviour/notices.h"
#include "stage/stage.h"

namespace conversation {

// `delaytime` goes to frame 1 and stops: a pending pause ends without resuming `txtcon`, and
// the pause ended is announced.
void cancelDelay(stage::Stage& stage, const behaviour::Notices& notices);
// The conversation moves on at once, exactly as at the end of a pause: for a wait of another
// kind (the practice tools' time to repeat) that has run out.
void moveOn(stage::Stage& stage);
// The label of `timerr`'s current frame: "t1" to "t4", another label, or none.
std::optional<std::string_view> delaySetting(stage::Stage& stage);
// Starts the pause the setting names; any other setting leaves the conversation waiting.
void startDelay(stage::Stage& stage, std::string_view setting);

}  // namespace conversation
