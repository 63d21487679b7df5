// Choosing the synthesiser.
#include "synthesiser.h"

#include <stdexcept>

#include "flite_speech.h"
#include "rhvoice_speech.h"

namespace narrate {

namespace {

// Kept for flite, whose voices are registered on its first text.
Lexicon& fliteLexicon() {
    static Lexicon lexicon;
    return lexicon;
}

bool fliteReady = false;

}  // namespace

void useLexicon(const Lexicon& lexicon, const std::set<std::string>& textWords,
                const std::filesystem::path& rhvoiceFolder) {
    useRhvoiceDictionary(rhvoiceDictionary(lexicon, textWords), rhvoiceFolder);
    fliteLexicon() = lexicon;
    if (fliteReady) addToFliteLexicon(lexicon);
}

Speech speak(const std::string& text, const narration::VoiceChoice& choice, double stretch) {
    if (choice.synthesiser == "rhvoice") return speakWithRhvoice(text, choice, stretch);
    if (choice.synthesiser == "flite") {
        if (!fliteReady) {
            addToFliteLexicon(fliteLexicon());
            fliteReady = true;
        }
        return speakWithFlite(text, choice, stretch);
    }
    throw std::runtime_error("no synthesiser \"" + choice.synthesiser + "\"");
}

}  // namespace narrate
