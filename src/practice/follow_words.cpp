#include "practice/follow_words.h"

#include "conversation/delay.h"
#include "conversation/narration.h"
#include "practice/names.h"
#include "practice/play_light.h"

namespace practice {

namespace {

namespace cn = conversation::names;

// A tap on a word of the shown sentence says that word alone: the narration and any pause are
// ended as by the pause button, and the sentence's track plays the word's frames only.
void sayWord(const stage::Event& e, PracticeState& state) {
    if (!e.textIndex || e.target.name() != names::kSentenceText) return;
    stage::Stage& stage = e.current.stage();
    const auto found = state.sentences.find(e.current.currentFrame());
    if (found == state.sentences.end()) return;
    const std::size_t at = *e.textIndex;
    for (const Word& word : found->second.words) {
        if (at < word.span.begin || at >= word.span.end) continue;
        conversation::haltNarration(stage, state.notices);
        conversation::cancelDelay(stage, state.notices);
        if (const auto wait = stage.find(names::kWaitPath)) wait->stopAt(names::kWaitRest);
        state.soloEnd[found->second.track] = word.end;
        stage.at(found->second.track).playFrom(word.start);
        showNarrationPlaying(stage);
        e.target.setHighlight(word.span);
        return;
    }
}

}  // namespace

std::optional<stage::ClipRef> shownText(stage::Stage& stage, int sentence) {
    const std::optional<stage::ClipRef> conversation = stage.find(cn::kConversation);
    if (!conversation || conversation->currentFrame() != sentence) return std::nullopt;
    return conversation->findChild(names::kSentenceText);
}

void applyMark(stage::Stage& stage, const Mark& mark) {
    if (const auto text = shownText(stage, mark.sentence)) text->setHighlight(mark.span);
}

bool endsWordSaidAlone(stage::ClipRef track, int frame, int sentence, PracticeState& state) {
    const auto solo = state.soloEnd.find(track.name());
    if (solo == state.soloEnd.end() || solo->second != frame) return false;
    state.soloEnd.erase(solo);
    track.stop();
    if (const auto text = shownText(track.stage(), sentence)) text->setHighlight({});
    return true;
}

void wireWordTaps(stage::Stage& stage, const std::shared_ptr<PracticeState>& state) {
    if (const auto conversation = stage.find(cn::kConversation))
        conversation->on(stage::EventType::Click, "practice.sayWord",
                         [state](const stage::Event& e) {
                             sayWord(e, *state);
                             if (state->sentenceTapped) state->sentenceTapped(e.current.stage());
                         });
    // Once the narration is halted no word is being spoken: the mark goes with it.
    state->notices.narrationHalted.listen("practice.clearMark", [](stage::Stage& stage) {
        if (const auto text = stage.find(names::kSentenceTextPath)) text->setHighlight({});
    });
}

}  // namespace practice
