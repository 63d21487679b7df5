#include "practice/slowly.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "conversation/delay.h"
#include "conversation/narration.h"
#include "practice/follow_words.h"
#include "practice/names.h"
#include "practice/slowly_sentences.h"
#include "stage/stage.h"

namespace practice {

namespace cn = conversation::names;
using stage::ClipRef;
using stage::Stage;

class Slowly : public std::enable_shared_from_this<Slowly> {
public:
    explicit Slowly(const behaviour::Services& services)
        : notices_(services.notices), panels_(services.panels), sentences_(readSlowSentences(services)) {}

    const SlowSentences& sentences() const { return sentences_; }

    void tapped(Stage& stage) {
        if (panels_.anyOut(stage)) return;
        if (saying(stage)) return stop(stage);
        const auto conversation = stage.find(cn::kConversation);
        if (!conversation) return;
        const int sentence = conversation->currentFrame();
        const auto found = sentences_.find(sentence);
        if (found == sentences_.end() || !shownText(stage, sentence)) return;
        // As "Say it again" does: the sentence's narration, a pause and the wait to repeat end.
        if (const auto wait = stage.find(names::kWaitPath)) wait->stopAt(names::kWaitRest);
        conversation::haltNarration(stage, notices_);
        conversation::cancelDelay(stage, notices_);
        const auto voice = stage.find(names::kSlowVoicePath);
        if (!voice) return;
        saidSentence_ = sentence;
        voice->playFrom(found->second.first);
        showControl(stage, names::kSlowlySaying);
    }

    // The slow clip came to its sentence's end, or something else took the conversation over.
    void stop(Stage& stage) {
        const auto voice = stage.find(names::kSlowVoicePath);
        if (voice && voice->currentFrame() != names::kSlowVoiceRest) voice->stopAt(names::kSlowVoiceRest);
        showControl(stage, names::kSlowlyIdle);
        if (saidSentence_) {
            if (const auto text = shownText(stage, *saidSentence_)) text->setHighlight({});
            saidSentence_.reset();
        }
    }

    // Whatever takes the conversation over ends a pending pause; another sentence shown is
    // the conversation moving on.
    void listen() {
        notices_.pauseEnded.listen("practice.slowly.stop", [weak = weak_from_this()](Stage& stage) {
            const auto slowly = weak.lock();
            if (slowly && saying(stage)) slowly->stop(stage);
        });
        notices_.sentenceShown.listen("practice.slowly.shown", [weak = weak_from_this()](Stage& stage, int sentence) {
            const auto slowly = weak.lock();
            if (slowly && slowly->saidSentence_ && *slowly->saidSentence_ != sentence) slowly->stop(stage);
        });
    }

private:
    static bool saying(Stage& stage) {
        const auto voice = stage.find(names::kSlowVoicePath);
        return voice && voice->isPlaying();
    }
    static void showControl(Stage& stage, int frame) {
        if (const auto control = stage.find(names::kSlowlyPath)) control->stopAt(frame);
    }

    behaviour::Notices& notices_;
    const behaviour::Panels& panels_;
    SlowSentences sentences_;
    std::optional<int> saidSentence_;  // the sentence being said slowly
};

namespace {

struct SlowFrame {
    int sentence = 0;
    std::optional<stage::TextSpan> mark;  // a word begins (a span) or ends (empty)
    bool ends = false;
};

}  // namespace

std::shared_ptr<Slowly> makeSlowly(const behaviour::Services& services) {
    return std::make_shared<Slowly>(services);
}

void installSlowly(stage::ScriptBook& scripts, const std::shared_ptr<Slowly>& slowly) {
    scripts.script(names::kSlowlySymbol).frame(names::kSlowlyIdle, [](ClipRef self) { self.stop(); });
    stage::FrameActions& frames = scripts.script(names::kSlowVoiceSymbol);
    frames.frame(names::kSlowVoiceRest, [](ClipRef self) { self.stop(); });
    std::map<int, SlowFrame> work;
    for (const auto& [number, sentence] : slowly->sentences()) {
        // As on the conversation's tracks: each word marked from its first frame, the mark
        // cleared where it ends unless the next word begins there.
        for (const Word& word : sentence.words)
            if (!work[word.end].mark) work[word.end] = {number, stage::TextSpan{}, false};
        for (const Word& word : sentence.words) work[word.start] = {number, word.span, false};
        work[sentence.stop] = {number, std::nullopt, true};
    }
    std::vector<std::pair<int, stage::Action>> added;
    const std::weak_ptr<Slowly> weak = slowly;
    for (const auto& [frame, one] : work) {
        if (frame <= names::kSlowVoiceRest) continue;
        added.emplace_back(frame, [one = one, weak](ClipRef self) {
            Stage& stage = self.stage();
            if (one.mark) applyMark(stage, Mark{one.sentence, *one.mark});
            if (!one.ends) return;
            if (const auto s = weak.lock()) s->stop(stage);
        });
    }
    frames.frames(std::move(added));
}

void wireSlowly(ClipRef holder, const std::shared_ptr<Slowly>& slowly) {
    holder.child(names::kSlowly).on(stage::EventType::Click, "practice.slowly",
                                    [slowly](const stage::Event& e) { slowly->tapped(e.current.stage()); });
    slowly->listen();
}

}  // namespace practice
