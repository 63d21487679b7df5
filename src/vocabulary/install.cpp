// Installs every part of the vocabulary panel.
#include "vocabulary/install.h"

namespace vocabulary {

void installVocabulary(stage::ScriptBook& scripts, const behaviour::Services& services) {
    installSections(scripts, installSaying(scripts, services.package));
    installExitHover(scripts);
    installOpener(services);
    declarePanel(services.panels);
}

}  // namespace vocabulary
