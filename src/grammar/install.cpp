// Installs every part of the grammar section, and the look-ups the parts share.
#include "grammar/install.h"

namespace grammar {

void installGrammar(stage::ScriptBook& scripts, const behaviour::Services& services) {
    installSection(scripts, services);
    installBoard(scripts);
    installCards(scripts);
    installFaces(scripts);
    installStages(scripts);
    installPages(scripts);
    installNarrationClips(scripts);
}

const names::Topic& topic(int number) { return names::kTopics.at(static_cast<std::size_t>(number - 1)); }

const names::NarrationClip* narrationOf(int topic, int page) {
    for (const names::NarrationClip& clip : names::kNarrationClips)
        if (clip.topic == topic && page >= clip.firstPage && page <= clip.lastPage) return &clip;
    return nullptr;
}

}  // namespace grammar
