// The study tip that goes with the lesson: the tips card shows lesson N's tip on its frame N.
#pragma once

#include <memory>

#include "practice/practice_state.h"
#include "stage/stage.h"

namespace practice {

// From the holder's arrival on: each time the conversation comes to another lesson, the card
// turns to that lesson's tip. Within a lesson it is left where the learner stepped it.
void wireStudyTip(stage::ClipRef holder, const std::shared_ptr<PracticeState>& state);

}  // namespace practice
