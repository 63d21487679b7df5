#include "review/session.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/table_reader.h"
#include "conversation/delay.h"
#include "conversation/narration.h"
#include "conversation/names.h"
#include "conversation/sentence_script.h"
#include "quiz/names.h"
#include "review/latest_takes.h"
#include "review/names.h"
#include "review/qualities.h"
#include "stage/stage.h"

namespace review {

namespace {

namespace cn = conversation::names;
using stage::ClipRef;
using stage::Stage;

// After a take judged in a review, the next item comes once the sentence and the take have
// had time to play: the sentence twice over (its say and a take of about its length) and the
// quiet a learner leaves around a take.
constexpr double kAfterTakeSeconds = 3;

std::map<int, std::string> columnByNumber(const content::Package& package, std::string_view table,
                                          std::string_view number, std::string_view text) {
    std::map<int, std::string> out;
    const content::Table* found = package.table(table);
    if (!found) return out;
    const content::TableReader cells(*found);
    for (std::size_t row = 0; row < cells.rowCount(); ++row) {
        const auto n = cells.integer(row, number);
        const auto t = cells.text(row, text);
        if (n && t) out[*n] = *t;
    }
    return out;
}

void setText(Stage& stage, std::string_view path, std::string text) {
    if (const auto clip = stage.find(path)) clip->setText(std::move(text));
}

}  // namespace

class Session {
public:
    Session(const behaviour::Services& services, std::shared_ptr<KeptItems> kept)
        : platform_(services.platform),
          notices_(services.notices),
          panels_(services.panels),
          record_(services.record),
          kept_(std::move(kept)),
          script_(conversation::SentenceScript::fromPackage(services.package)),
          narration_(conversation::NarrationTable::fromPackage(services.package)),
          sentences_(columnByNumber(services.package, cn::sentences::kTable, cn::sentences::kSentence,
                                    cn::sentences::kText)),
          questions_(columnByNumber(services.package, quiz::names::table::kTable, quiz::names::table::kQuestion,
                                    names::kQuizBlanked)) {}

    void start(ClipRef holder) {
        Stage& stage = holder.stage();
        loadOnce();
        wire(stage, names::kOpenerPath, "review.open", [this](Stage& s) { begin(s); });
        // Back from another window or the phone's home screen, perhaps days later: items may
        // have fallen due meanwhile.
        stage.on(stage::EventType::Activate, "review.due", [this, &stage](const stage::Event&) { showOpener(stage); });
        showOpener(stage);
    }

    // The card's buttons come with its shown frame, new each time it is shown.
    void cardShown(Stage& stage) {
        wire(stage, names::kKnewItPath, "review.knewit", [this](Stage& s) { answered(s, Quality::Hesitant); });
        wire(stage, names::kAgainPath, "review.again", [this](Stage& s) { answered(s, Quality::Wrong); });
        wire(stage, names::kDonePath, "review.done", [this](Stage& s) { finish(s); });
    }

    // The kept items, read once as the course starts; their latest takes go to the record.
    void loadOnce() {
        if (std::exchange(loaded_, true)) return;
        kept_->loadOnce();
        tellLatestTakes(kept_->book(), record_);
    }

    void taken(Stage& stage, int sentence, speech::Verdict verdict) {
        kept_->book().answer(Kind::Sentence, sentence, qualityOf(verdict), now(), By::Take);
        kept_->save();
        tellLatestTakes(kept_->book(), record_);
        if (!reviewing_ || !current(Kind::Sentence, sentence)) return showOpener(stage);
        // The take grades the item: the next comes after the sentence and the take have played.
        const int said = saidTicks(sentence);
        const int ticks = std::clamp(2 * said + static_cast<int>(kAfterTakeSeconds * stage.frameRate()), 1,
                                     names::kWaitEnd - 2);
        stage.at(names::kNextWaitPath).playFrom(names::kWaitEnd - ticks);
    }

    void marked(Stage& stage, int question, behaviour::QuizMark mark) {
        const auto quality = qualityOf(mark);
        if (!quality) return;
        kept_->book().answer(Kind::Question, question, *quality, now());
        kept_->save();
        showOpener(stage);
    }

    void selectorShown(Stage& stage, bool shown) {
        selectorOut_ = shown;
        showOpener(stage);
    }

    void shown(Stage& stage, int sentence) {
        // The learner took the conversation elsewhere: the review ends there.
        if (reviewing_ && !moving_ && !current(Kind::Sentence, sentence)) return finish(stage);
        // Time passes while the course runs: an item may have fallen due since.
        showOpener(stage);
    }

    // The track reached the frame before its stop point: it stops there, so that the
    // conversation waits on the sentence rather than moving on after it.
    void trackWaitEnded(Stage& stage) {
        if (!trackToStop_) return;
        const auto track = stage.find(trackToStop_->first);
        if (track && track->currentFrame() == trackToStop_->second) track->stop();
        trackToStop_.reset();
    }

    void nextWaitEnded(Stage& stage) {
        if (reviewing_) next(stage);
    }

    bool reviewing() const { return reviewing_; }
    void end(Stage& stage) {
        if (reviewing_) finish(stage);
    }

private:
    static void wire(Stage& stage, std::string_view path, std::string_view id, std::function<void(Stage&)> work) {
        if (const auto control = stage.find(path))
            control->on(stage::EventType::Click, std::string(id),
                        [work = std::move(work)](const stage::Event& e) { work(e.current.stage()); });
    }

    std::int64_t now() const { return platform_.wallClockSeconds(); }

    bool current(Kind kind, int number) const {
        return index_ < queue_.size() && queue_[index_].kind == kind && queue_[index_].number == number;
    }

    int saidTicks(int sentence) const {
        const conversation::SentenceRow* row = script_.row(sentence);
        const auto slot = narration_.slotOf(sentence);
        return row && slot ? slot->stopFrame - slot->cueFrame : 0;
    }

    void showOpener(Stage& stage) const {
        const auto opener = stage.find(names::kOpenerPath);
        if (!opener) return;
        const std::size_t due = reviewing_ ? 0 : kept_->book().dueAt(now()).size();
        // A no-break space holds "(N due)" together, so the label breaks after "Review" alone.
        if (due > 0) setText(stage, names::kOpenerLabelPath, "Review (" + std::to_string(due) + "\u00a0due)");
        opener->setVisible(due > 0 && !selectorOut_);
    }


    void begin(Stage& stage) {
        // A panel lies over the control.
        if (reviewing_ || panels_.anyOut(stage)) return;
        queue_ = kept_->book().dueAt(now());
        index_ = 0;
        if (queue_.empty()) return showOpener(stage);
        // Role-play's card stands where this one does: it closes, its run ended.
        panels_.makeWayFor(stage, names::kCardPath);
        reviewing_ = true;
        showOpener(stage);
        stage.at(names::kCardPath).stopAt(names::kCardShown);
        present(stage);
    }

    void answered(Stage& stage, Quality quality) {
        if (!reviewing_ || index_ >= queue_.size()) return;
        kept_->book().answer(queue_[index_].kind, queue_[index_].number, quality, now());
        kept_->save();
        next(stage);
    }

    void next(Stage& stage) {
        ++index_;
        if (index_ >= queue_.size()) return finish(stage);
        present(stage);
    }

    void finish(Stage& stage) {
        reviewing_ = false;
        queue_.clear();
        index_ = 0;
        stopWaits(stage);
        if (const auto card = stage.find(names::kCardPath)) card->stopAt(names::kCardRest);
        showOpener(stage);
    }

    void stopWaits(Stage& stage) {
        trackToStop_.reset();
        for (const std::string_view wait : {names::kTrackWaitPath, names::kNextWaitPath})
            if (const auto clip = stage.find(wait)) clip->stopAt(names::kWaitRest);
    }

    void present(Stage& stage) {
        stopWaits(stage);
        const Item& item = queue_[index_];
        setText(stage, names::kTitlePath,
                "Review " + std::to_string(index_ + 1) + " of " + std::to_string(queue_.size()));
        if (item.kind == Kind::Sentence) {
            const auto text = sentences_.find(item.number);
            setText(stage, names::kPromptPath, text == sentences_.end() ? "" : text->second);
            setText(stage, names::kHintPath, std::string(names::say::kSentenceHint));
            say(stage, item.number);
        } else {
            // The conversation waits while the learner thinks of the answer.
            conversation::haltNarration(stage, notices_);
            conversation::cancelDelay(stage, notices_);
            const auto text = questions_.find(item.number);
            setText(stage, names::kPromptPath, text == questions_.end() ? "" : text->second);
            setText(stage, names::kHintPath, std::string(names::say::kQuestionHint));
        }
    }

    // The conversation goes to the sentence, as a lesson choice goes to a lesson (through the
    // lesson's first sentence, whose action names the lesson in the title), and its speaker says
    // it; the conversation then waits on it.
    void say(Stage& stage, int sentence) {
        const conversation::SentenceRow* row = script_.row(sentence);
        const auto slot = narration_.slotOf(sentence);
        if (!row || !slot) return;
        conversation::haltNarration(stage, notices_);
        conversation::cancelDelay(stage, notices_);
        for (const std::string_view track : cn::kTracks)
            if (track != row->track) conversation::rewindTrack(stage, track);
        const ClipRef conversation = stage.at(cn::kConversation);
        moving_ = true;
        conversation.stopAt(cn::lessonLabel(row->lesson));
        conversation.stopAt(sentence);
        moving_ = false;
        const ClipRef track = stage.at(row->track);
        const auto cue = track.symbol().frameOfLabel(row->cue);
        const int at = track.currentFrame();
        // Standing on the sentence already, the conversation did not move and nothing said it.
        if (!cue || !track.isPlaying() || at < *cue || at >= slot->stopFrame)
            conversation::startCue(stage, row->track, row->cue);
        const int ticks = slot->stopFrame - 1 - track.currentFrame();
        if (ticks < 1 || ticks > names::kWaitEnd - 2) return;
        trackToStop_ = std::pair(std::string(row->track), slot->stopFrame - 1);
        stage.at(names::kTrackWaitPath).playFrom(names::kWaitEnd - ticks);
    }

    platform::Platform& platform_;
    const behaviour::Notices& notices_;
    const behaviour::Panels& panels_;
    behaviour::LearnerRecord& record_;
    std::shared_ptr<KeptItems> kept_;
    conversation::SentenceScript script_;
    conversation::NarrationTable narration_;
    std::map<int, std::string> sentences_;  // each sentence's text
    std::map<int, std::string> questions_;  // each quiz question as the learner reads it

    bool loaded_ = false;
    bool reviewing_ = false;
    // The pause selector's arrows are out, where the opener stands: it makes way for them.
    bool selectorOut_ = false;
    bool moving_ = false;  // the review itself is moving the conversation
    std::vector<Item> queue_;
    std::size_t index_ = 0;
    std::optional<std::pair<std::string, int>> trackToStop_;  // the track, and the frame it stops on
};

std::shared_ptr<Session> makeSession(const behaviour::Services& services, std::shared_ptr<KeptItems> kept) {
    const auto session = std::make_shared<Session>(services, std::move(kept));
    const std::weak_ptr<Session> weak = session;
    services.panels.declareCard({std::string(names::kCardPath),
                                 [weak] {
                                     const auto s = weak.lock();
                                     return s && s->reviewing();
                                 },
                                 [weak](Stage& stage) {
                                     if (const auto s = weak.lock()) s->end(stage);
                                 }});
    return session;
}

void installSessionWaits(stage::ScriptBook& scripts, const std::shared_ptr<Session>& session) {
    const std::weak_ptr<Session> weak = session;
    for (const std::string_view symbol : {names::kTrackWaitSymbol, names::kNextWaitSymbol}) {
        stage::FrameActions& wait = scripts.script(symbol);
        wait.frame(names::kWaitRest, [](ClipRef self) { self.stop(); });
        const bool track = symbol == names::kTrackWaitSymbol;
        wait.frame(names::kWaitEnd, [weak, track](ClipRef self) {
            self.stopAt(names::kWaitRest);
            const auto s = weak.lock();
            if (!s) return;
            if (track) {
                s->trackWaitEnded(self.stage());
            } else {
                s->nextWaitEnded(self.stage());
            }
        });
    }
    scripts.script(names::kCardSymbol).frame(names::kCardRest, [](ClipRef self) { self.stop(); });
    scripts.script(names::kCardSymbol).frame(names::kCardShown, [weak](ClipRef self) {
        self.stop();
        if (const auto s = weak.lock()) s->cardShown(self.stage());
    });
}

void startSession(ClipRef holder, const std::shared_ptr<Session>& session) { session->start(holder); }

void loadItems(Session& session) { session.loadOnce(); }

void takeJudged(Session& session, Stage& stage, int sentence, speech::Verdict verdict) {
    session.taken(stage, sentence, verdict);
}
void questionMarked(Session& session, Stage& stage, int question, behaviour::QuizMark mark) {
    session.marked(stage, question, mark);
}
void sentenceShown(Session& session, Stage& stage, int sentence) { session.shown(stage, sentence); }

void delaySelectorShown(Session& session, Stage& stage, bool shown) { session.selectorShown(stage, shown); }

}  // namespace review
