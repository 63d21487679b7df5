// Speech in a speaker's voice from whichever synthesiser the voices table names for them.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "lexicon.h"
#include "narration/voices.h"
#include "speech.h"

namespace narrate {

// The lexicon for every text spoken after, in both synthesisers; before the first text.
// `textWords`: every word of the texts to be spoken (lexicon.h's rhvoiceDictionary). RHVoice's
// form of it is written under `rhvoiceFolder` (the narration folder's `rhvoice`).
void useLexicon(const Lexicon& lexicon, const std::set<std::string>& textWords,
                const std::filesystem::path& rhvoiceFolder);

// `stretch` multiplies the speaker's durations: 1 their pace, below 1 faster.
Speech speak(const std::string& text, const narration::VoiceChoice& choice, double stretch);

}  // namespace narrate
