// Speech from flite's C library: a text in one of its voices, at a pitch and a pace, with the
// time of every word. flite keeps its voices in process-wide state, so a process speaks one
// text at a time; `narrate` runs one process per core instead of threads.
#pragma once

#include <string>
#include <vector>

#include "lexicon.h"
#include "narration/voices.h"
#include "speech.h"

namespace narrate {

// Registers the voices; once per process, later calls do nothing.
void initialiseFlite();
// Adds the lexicon's rows to the lexicon every voice shares (registering the voices first); a
// row added later for the same word takes its place.
void addToFliteLexicon(const Lexicon& lexicon);
// The phones flite gives `text` in `voice` (its utterance's segments), without the pauses.
std::vector<std::string> flitePhones(const std::string& text, const std::string& voice);
// `stretch` multiplies the durations flite gives: 1 its natural pace, below 1 faster.
Speech speakWithFlite(const std::string& text, const narration::VoiceChoice& choice, double stretch);

}  // namespace narrate
