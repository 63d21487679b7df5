// Choosing the synthesiser.
#include "synthesiser.h"

#include <stdexcept>

#include "flite_speech.h"
#include "rhvoice_speech.h"

namespace narrate {

Speech speak(const std::string& text, const narration::VoiceChoice& choice, double stretch) {
    if (choice.synthesiser == "rhvoice") return speakWithRhvoice(text, choice, stretch);
    if (choice.synthesiser == "flite") {
        initialiseFlite();
        return speakWithFlite(text, choice, stretch);
    }
    throw std::runtime_error("no synthesiser \"" + choice.synthesiser + "\"");
}

}  // namespace narrate
