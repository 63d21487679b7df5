#include "practice/say_it.h"

#include <optional>

#include "conversation/delay.h"
#include "conversation/narration.h"
#include "practice/names.h"
#include "practice/play_light.h"
#include "practice/say_it_take.h"
#include "practice/say_it_words.h"
#include "practice/word_spans.h"
#include "stage/stage.h"
#include "voice/capture.h"
#include "voice/playback.h"

namespace practice {

namespace {

namespace cn = conversation::names;
using stage::ClipRef;
using stage::Stage;

constexpr std::size_t kMostTakeSamples = static_cast<std::size_t>(names::kSayItMostSeconds * names::kSayItRate);

}  // namespace

class SayIt : public std::enable_shared_from_this<SayIt> {
public:
    SayIt(const behaviour::Services& services, const std::shared_ptr<PracticeState>& state)
        : platform_(services.platform),
          package_(services.package),
          hearing_(services.hearing),
          notices_(services.notices),
          panels_(services.panels),
          state_(state) {}

    void wire(Stage& stage) { stage_ = &stage; }
    void handOver(TakeHandOver handOver) { handOver_ = std::move(handOver); }

    void tapped() {
        if (recording_) return stopRecording(Model::Said);
        // A panel lies over the control, and the recorder in it may hold the microphone.
        if (stage_ && panels_.anyOut(*stage_)) return;
        if (!platform_.hasMicrophone()) return say(names::say::kNoMicrophone);
        if (const auto permission = platform_.micPermission(); permission != platform::MicPermission::Granted) {
            platform_.requestMicPermission();
            return say(permission == platform::MicPermission::Denied ? names::say::kNoPermission
                                                                     : names::say::kAskPermission);
        }
        startRecording();
    }

    // The course left the foreground (another window, the phone's home screen): the take ends
    // and is judged, rather than being lost or recording on unseen; nothing plays while the
    // learner is away.
    void leftForeground() {
        if (recording_) stopRecording(Model::Unsaid);
    }

    // Another control took over the conversation: a take being recorded is dropped, and
    // neither the model nor the take plays on. A judgement on its way still arrives.
    void cancel() {
        awaitingModel_ = false;
        stopTakeSound();
        if (!recording_) return;
        endCapture();
        capture_.take().clear();
        say("");
    }

    void listenForTakeOver() {
        notices_.pauseEnded.listen("practice.sayit.cancel", [weak = weak_from_this()](Stage&) {
            if (const auto sayIt = weak.lock()) sayIt->cancel();
        });
    }

    // Another sentence is shown: the verdict on the last take, which was of another sentence,
    // goes from the message line.
    void sentenceShown(int sentence) {
        if (recording_ || !take_ || take_->sentence == sentence) return;
        awaitingModel_ = false;
        say("");
    }

    bool modelSaid(ClipRef track, int sentence) {
        if (!awaitingModel_ || !take_ || take_->sentence != sentence) return false;
        awaitingModel_ = false;
        // The track stops short of its stop point: the conversation waits on the sentence
        // while the learner hears their take and sees it judged.
        track.stop();
        playTake();
        return true;
    }

private:
    void say(std::string_view message) const {
        if (const auto line = stage_->find(names::kSayItMessagePath)) line->setText(std::string(message));
    }
    void showControl(int frame) const {
        if (const auto control = stage_->find(names::kSayItPath)) control->stopAt(frame);
    }

    void startRecording() {
        const auto conversation = stage_->find(cn::kConversation);
        const auto state = state_.lock();
        if (!conversation || !state) return;
        const int sentence = conversation->currentFrame();
        const auto found = state->sentences.find(sentence);
        const auto text = shownText(*stage_, sentence);
        if (found == state->sentences.end() || !text) return;
        // The narration would be heard by the microphone: it stops, as a pause would stop it.
        conversation::haltNarration(*stage_, notices_);
        conversation::cancelDelay(*stage_, notices_);
        awaitingModel_ = false;
        stopTakeSound();

        SayItTake take{sentence, found->second.track, textWords(text->text()), {}, nullptr};
        for (const stage::TextSpan& span : take.spans)
            take.words.emplace_back(std::string_view(text->text()).substr(span.begin, span.end - span.begin));
        text->setWordMarks({});
        take_ = std::move(take);
        readModelOnce();

        recording_ = true;
        capture_.writeSettings();
        // The capture is this control's member: a notice that reaches it finds the control there.
        capture_.attach({[this] { guarded([this] { stopRecording(Model::Said); }); }, [this] { micLost(); }});
        showControl(names::kSayItRecording);
        say(names::say::kRecording);
    }

    // The recogniser is got ready while the learner speaks, the first time only, so that
    // judging the first take waits for it as little as it can.
    void readModelOnce() {
        if (readyAsked_) return;
        readyAsked_ = true;
        const std::weak_ptr<SayIt> self = weak_from_this();
        hearing_.getReady(pronunciations(package_), [self] {
            if (auto sayIt = self.lock()) sayIt->guarded([&] { sayIt->cannotListen(); });
        });
    }

    void micLost() {
        // The platform has already detached the receiver.
        recording_ = false;
        capture_.take().clear();
        guarded([this] {
            showControl(names::kSayItIdle);
            say(names::say::kNoMicrophone);
        });
    }

    void endCapture() {
        recording_ = false;
        capture_.detach();
        showControl(names::kSayItIdle);
    }

    // The recogniser cannot be read on this device: a take being recorded is let go, since it
    // could not be judged.
    void cannotListen() {
        if (recording_) {
            endCapture();
            capture_.take().clear();
        }
        say(names::say::kCannotListen);
    }

    // The take is judged on the worker; meanwhile the speaker says the sentence, and the take
    // plays once the sentence has ended.
    enum class Model { Said, Unsaid };
    void stopRecording(Model model) {
        endCapture();
        if (!take_) return;
        take_->samples = std::make_shared<const std::vector<float>>(capture_.take().samples());
        capture_.take().clear();
        say(names::say::kJudging);
        judge(*take_);
        if (model == Model::Unsaid || handedOver(take_->sentence)) return;
        awaitingModel_ = true;
        conversation::startCue(*stage_, take_->track, cn::cueLabel(take_->sentence));
        showNarrationPlaying(*stage_);
    }

    void judge(const SayItTake& take) {
        const std::uint64_t attempt = ++attempt_;
        const std::weak_ptr<SayIt> self = weak_from_this();
        hearing_.judge({take.samples, names::kSayItRate, take.words},
                       [self, attempt, take](const std::optional<speech::Judgement>& judgement) {
                           const auto sayIt = self.lock();
                           if (!sayIt) return;
                           if (judgement)
                               sayIt->guarded([&] { sayIt->showJudgement(attempt, take, *judgement); });
                           else if (sayIt->attempt_ == attempt)
                               sayIt->guarded([&] { sayIt->cannotListen(); });
                       });
    }

    void showJudgement(std::uint64_t attempt, const SayItTake& take, const speech::Judgement& judgement) {
        // A newer take has been started since: this judgement is out of date.
        if (attempt != attempt_ || recording_) return;
        if (const auto text = shownText(*stage_, take.sentence)) text->setWordMarks(wordMarks(take, judgement));
        say(verdictLine(judgement));
        notices_.takeJudged.raise(*stage_, take.sentence, judgement.verdict);
        if (handedOver(take.sentence) && handOver_.judged) handOver_.judged(*stage_, take, judgement);
    }

    bool handedOver(int sentence) const { return handOver_.wants && handOver_.wants(sentence); }

    void playTake() {
        stopTakeSound();
        if (!take_ || !take_->samples || take_->samples->empty()) return;
        // Played once from its start; nothing follows its end.
        playback_.rewind();
        playback_.start(voice::runsOf(take_->samples), nullptr);
    }

    void stopTakeSound() { playback_.stop(); }

    template <class Work>
    void guarded(Work&& work) {
        if (stage_) stage_->guarded(std::forward<Work>(work));
    }

    platform::Platform& platform_;
    const content::Package& package_;
    speech::Hearing& hearing_;
    behaviour::Notices& notices_;
    const behaviour::Panels& panels_;
    std::weak_ptr<PracticeState> state_;
    Stage* stage_ = nullptr;
    bool readyAsked_ = false;  // the recogniser has been asked to get ready

    voice::Capture capture_{platform_, kMostTakeSamples};  // the microphone and the take being recorded
    bool recording_ = false;
    std::optional<SayItTake> take_;  // the last take
    bool awaitingModel_ = false;     // its sentence is being said before it plays
    // Each take gets a new number, so a judgement of an earlier one finds its number out of
    // date and does nothing.
    std::uint64_t attempt_ = 0;
    voice::Playback playback_{platform_};  // the last take, played after its sentence
    TakeHandOver handOver_;                // role-play's, when it is installed
};

std::shared_ptr<SayIt> makeSayIt(const behaviour::Services& services, const std::shared_ptr<PracticeState>& state) {
    auto sayIt = std::make_shared<SayIt>(services, state);
    const std::weak_ptr<SayIt> weak = sayIt;
    state->modelSaid = [weak](ClipRef track, int sentence) {
        const auto sayIt = weak.lock();
        return sayIt && sayIt->modelSaid(track, sentence);
    };
    // A tap on the sentence, which says a word of it, ends a take as a take-over does.
    state->sentenceTapped = [weak](Stage&) {
        if (const auto sayIt = weak.lock()) sayIt->cancel();
    };
    // After the kept place has heard of it: the place is kept before the message line clears.
    state->notices.sentenceShown.listen("practice.sayit.shown", [weak](Stage&, int sentence) {
        if (const auto sayIt = weak.lock()) sayIt->sentenceShown(sentence);
    });
    return sayIt;
}

void installSayIt(stage::ScriptBook& scripts) {
    scripts.script(names::kSayItSymbol).frame(names::kSayItIdle, [](ClipRef self) { self.stop(); });
}

void wireSayIt(ClipRef holder, const std::shared_ptr<SayIt>& sayIt) {
    Stage& stage = holder.stage();
    sayIt->wire(stage);
    holder.child(names::kSayIt).on(stage::EventType::Click, "practice.sayit", [sayIt](const stage::Event&) {
        sayIt->tapped();
    });
    // Whatever takes the conversation over (a transport control, a lesson, a panel, a word or
    // the sentence said again) ends its pending pause, and so a take.
    sayIt->listenForTakeOver();
    stage.on(stage::EventType::Deactivate, "practice.sayit", [sayIt](const stage::Event&) { sayIt->leftForeground(); });
}

void handTakesOver(SayIt& sayIt, TakeHandOver handOver) { sayIt.handOver(std::move(handOver)); }

}  // namespace practice
