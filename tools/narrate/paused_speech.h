// A text with pauses in it: "[pause S]" marks S seconds of silence, in which the learner
// repeats what was just said. Each stretch of text between pauses is spoken by itself, and
// the pauses keep their length whatever the pace.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "speech.h"

namespace narrate {

struct TextPart {
    std::string text;            // spoken; empty for a pause
    double pauseSeconds = 0;     // silence after the text
};

// The parts of `text`; a marker that does not read as "[pause S]" with S from 0 to 30 is
// spoken as written.
std::vector<TextPart> splitAtPauses(const std::string& text);

// Speaks every part with `speakPart` and joins them, each pause between words as silence,
// with the words' times moved to where their part lies.
Speech speakWithPauses(const std::string& text, const std::function<Speech(const std::string& part)>& speakPart);

}  // namespace narrate
