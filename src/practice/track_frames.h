// The practice tools' actions on the narration tracks' frames, one per frame: the end of a word
// said alone, the marks of the words, and the end of each sentence's narration (the frame
// before its stop point). Frames the conversation acts on already (the rest frame and the stop
// points) are left to it.
#pragma once

#include <memory>

#include "practice/practice_state.h"
#include "stage/script_book.h"

namespace practice {

void installTrackFrames(stage::ScriptBook& scripts, const std::shared_ptr<PracticeState>& state);

}  // namespace practice
