// A tap on a word's card in the open panel says the word and, after a short pause, its example;
// a tap on the card being said stops it, as does the panel closing. The sayings are narration
// segments of `voc_say` (built by narrate with the rest of the narration): a saying whose
// segments were not built plays its frames in silence, and a word with no label says nothing.
#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "stage/stage.h"
#include "vocabulary/install.h"
#include "vocabulary/names.h"

namespace vocabulary {

namespace {

Sayings sayingsOf(const stage::Symbol& say) {
    Sayings sayings;
    for (std::size_t i = 0; i < say.labels.size(); ++i) {
        const int first = say.labels[i].frame;
        const int last = i + 1 < say.labels.size() ? say.labels[i + 1].frame - 1 : say.frameCount;
        if (first > names::kSayRest && last >= first) sayings.emplace(say.labels[i].name, std::pair(first, last));
    }
    return sayings;
}

bool standsOpen(stage::Stage& stage) {
    const auto panel = stage.find(names::kPanel);
    if (!panel) return false;
    const int frame = panel->currentFrame();
    return std::any_of(names::kSections.begin(), names::kSections.end(),
                       [frame](const names::Section& section) { return section.open == frame; });
}

void sayOrStop(stage::Stage& stage, const Sayings& sayings, const std::string& label) {
    const auto say = stage.find(names::kSay);
    const auto found = sayings.find(label);
    if (!say || found == sayings.end() || !standsOpen(stage)) return;
    const auto [first, last] = found->second;
    const int at = say->currentFrame();
    if (say->isPlaying() && at >= first && at <= last) return say->stopAt(names::kSayRest);
    say->playFrom(first);
}

}  // namespace

std::shared_ptr<const Sayings> installSaying(stage::ScriptBook& scripts, const content::Package& package) {
    const stage::Symbol* say = package.symbol(names::kSaySymbol);
    if (!say) return std::make_shared<const Sayings>();
    auto sayings = std::make_shared<const Sayings>(sayingsOf(*say));
    stage::FrameActions& frames = scripts.script(names::kSaySymbol);
    frames.frame(names::kSayRest, [](stage::ClipRef self) { self.stop(); });
    for (const auto& [label, span] : *sayings)
        frames.frame(span.second, [](stage::ClipRef self) { self.stopAt(names::kSayRest); });
    return sayings;
}

void wireWordCards(stage::ClipRef panel, int lesson, const std::shared_ptr<const Sayings>& sayings) {
    stage::Stage& stage = panel.stage();
    for (int word = 1; word <= names::kMostWords; ++word) {
        const auto card = stage.find(names::wordCard(word));
        if (!card) continue;
        card->setHandCursor(true);
        card->on(stage::EventType::Click, "voc.say",
                 [sayings, label = names::sayLabel(lesson, word)](const stage::Event& e) {
                     sayOrStop(e.current.stage(), *sayings, label);
                 });
    }
}

void stopSaying(stage::Stage& stage) {
    const auto say = stage.find(names::kSay);
    if (say && say->isPlaying()) say->stopAt(names::kSayRest);
}

}  // namespace vocabulary
