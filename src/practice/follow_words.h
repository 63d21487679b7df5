// Follow the words: while a sentence is narrated, the word being spoken is marked in the
// sentence's text; a tap on a word of the sentence says that word alone. The marks ride on the
// narration tracks as frame actions (see track_frames.h), so they cost nothing between words
// and nothing at all while the course waits.
#pragma once

#include "practice/practice_state.h"

namespace practice {

// A track's frame where a word begins (a span) or ends (an empty span).
struct Mark {
    int sentence = 0;
    stage::TextSpan span;
};

// Puts the mark on the text when the conversation shows the mark's sentence: a track stepped
// away from narrates on a sentence no longer shown, and marks nothing.
void applyMark(stage::Stage& stage, const Mark& mark);
// Whether `frame` ends a word said alone on `track`; then the track stops there.
bool endsWordSaidAlone(stage::ClipRef track, int frame, int sentence, PracticeState& state);
// Wires the tap on the sentence's words, and the mark's clearing by whatever halts the
// narration.
void wireWordTaps(stage::Stage& stage, const std::shared_ptr<PracticeState>& state);

}  // namespace practice
