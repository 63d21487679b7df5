// Speech in a speaker's voice from whichever synthesiser the voices table names for them.
#pragma once

#include <string>

#include "narration/voices.h"
#include "speech.h"

namespace narrate {

// `stretch` multiplies the speaker's durations: 1 their pace, below 1 faster.
Speech speak(const std::string& text, const narration::VoiceChoice& choice, double stretch);

}  // namespace narrate
