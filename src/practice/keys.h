// A desktop keyboard's short cuts to the main screen's controls: each key taps the control
// that does the same, so a key and a tap can never disagree.
#pragma once

#include <string_view>

#include "behaviour/panels.h"
#include "stage/stage.h"

namespace practice {

// Answers one key-down on the stage; keys it does not know pass untouched.
void answerKey(stage::Stage& stage, const behaviour::Panels& panels, std::string_view key);

}  // namespace practice
