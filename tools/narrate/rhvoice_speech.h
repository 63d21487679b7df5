// Speech from RHVoice's C library: a text in one of its English voices, at a pitch and a pace,
// with the time of every word from the library's callbacks at each word's start and end. One
// engine per process, made at the first text and kept: loading a voice takes longer than
// speaking a sentence.
#pragma once

#include <filesystem>
#include <string>

#include "narration/voices.h"
#include "speech.h"

namespace narrate {

// Writes `text` (lexicon.h's rhvoiceDictionary) as RHVoice's user dictionary under `folder` (left
// as it is when it already says the same) and makes `folder` the library's configuration folder;
// before the first text.
void useRhvoiceDictionary(const std::string& text, const std::filesystem::path& folder);

// The median fundamental frequency of a voice at its own pitch, measured on the course's
// sentences; a speaker's pitch is reached by scaling the voice's by pitch / this.
double rhvoiceNaturalPitch(const std::string& voice);

// `stretch` multiplies the durations the voice gives: 1 its natural pace, below 1 faster.
// Throws std::runtime_error naming the Debian packages when the library or voice is missing.
Speech speakWithRhvoice(const std::string& text, const narration::VoiceChoice& choice, double stretch);

}  // namespace narrate
