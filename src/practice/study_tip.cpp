#include "practice/study_tip.h"

#include "practice/names.h"

namespace practice {

namespace {

// The lesson whose tip the card was last turned to; 0 before the first.
struct TipShown {
    int lesson = 0;
};

void showTipOf(stage::Stage& stage, int sentence, const PracticeState& state, TipShown& shown) {
    const auto found = state.sentences.find(sentence);
    if (found == state.sentences.end() || found->second.lesson == shown.lesson) return;
    const std::optional<stage::ClipRef> card = stage.find(names::kStudyTips);
    if (!card) return;
    shown.lesson = found->second.lesson;
    card->stopAt(shown.lesson);
}

}  // namespace

void wireStudyTip(stage::ClipRef holder, const std::shared_ptr<PracticeState>& state) {
    const auto shown = std::make_shared<TipShown>();
    state->notices.sentenceShown.listen("practice.studyTip", [state, shown](stage::Stage& stage, int sentence) {
        showTipOf(stage, sentence, *state, *shown);
    });
    // The first sentence came onto the screen before the holder: the card starts from it.
    stage::Stage& stage = holder.stage();
    if (const auto conversation = stage.find(conversation::names::kConversation))
        showTipOf(stage, conversation->currentFrame(), *state, *shown);
}

}  // namespace practice
