// Repeat after me: a "say it again" control that says the shown sentence once more, a setting
// that waits after each sentence as long as it took to say plus a second before moving on, so
// that a learner can repeat a long sentence, and a setting that says the sentence over and over
// until the learner moves on. Both settings take the place of the delay selector's: turning
// one on sets the selector to Off, and choosing a delay with the selector's arrows turns both off.
#pragma once

#include <memory>

#include "practice/practice_state.h"

namespace practice {

// The sentence's narration has just ended (the frame before its stop point).
void sentenceSaid(stage::Stage& stage, int sentence, const PracticeState& state);

// Installs the wait's frames; wires the practice controls and what ends the wait.
void installRepeat(stage::ScriptBook& scripts, const std::shared_ptr<PracticeState>& state);
void wireRepeat(stage::ClipRef holder, const std::shared_ptr<PracticeState>& state);

}  // namespace practice
