// The play control's look while the narration plays: a ring that lights around it from the
// moment a track starts narrating until both tracks stand still.
#pragma once

#include <memory>

#include "practice/practice_state.h"
#include "stage/script_book.h"
#include "stage/stage.h"

namespace practice {

// The light's frames: at rest it stops; while lit it plays its two lit frames and, at the end
// of each pair, looks at the tracks again and goes out once neither narrates.
void installPlayLight(stage::ScriptBook& scripts);
// Listens for the narration shown and halted, and for taps on play, as the practice holder
// arrives on the main screen.
void wirePlayLight(stage::ClipRef holder, const std::shared_ptr<PracticeState>& state);
// Lights the ring at once if a track narrates, puts it out if none does. Whatever starts a
// track calls it; a track that stops by itself is found by the light's own look.
void showNarrationPlaying(stage::Stage& stage);

}  // namespace practice
