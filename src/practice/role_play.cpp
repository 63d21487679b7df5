#include "practice/role_play.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "conversation/delay.h"
#include "conversation/narration.h"
#include "conversation/sentence_script.h"
#include "practice/names.h"
#include "practice/role_play_lines.h"
#include "stage/stage.h"
#include "voice/playback.h"

namespace practice {

namespace {

namespace cn = conversation::names;
using stage::ClipRef;
using stage::Stage;

constexpr int kWaitRest = 1;
constexpr int kWaitEnd = names::kWaitEnd;
// The quiet between two lines, as between two speakers; and the time a verdict stays on the
// card before the conversation goes on.
constexpr double kBetweenLinesSeconds = 0.5;
constexpr double kVerdictSeconds = 2;

void setText(Stage& stage, std::string_view path, std::string text) {
    if (const auto clip = stage.find(path)) clip->setText(std::move(text));
}

}  // namespace

class RolePlay {
public:
    explicit RolePlay(const behaviour::Services& services)
        : platform_(services.platform),
          package_(services.package),
          notices_(services.notices),
          panels_(services.panels),
          script_(conversation::SentenceScript::fromPackage(services.package)),
          narration_(conversation::NarrationTable::fromPackage(services.package)) {}

    void wire(ClipRef holder) {
        Stage& stage = holder.stage();
        onClick(stage, names::kRolePlayOpenerPath, "practice.roleplay.open", [this](Stage& s) { choose(s); });
        // The pause selector's arrows, once shown, stand where the opener does: it makes way
        // for them while they are out.
        notices_.delaySelectorShown.listen("practice.roleplay.selector", [](Stage& s, bool) { showOpener(s); });
        showOpener(stage);
    }

    // The card's buttons come with its frame, new each time it is shown.
    void cardShown(Stage& stage, int frame) {
        onClick(stage, names::kRolePlayStopPath, "practice.roleplay.stop", [this](Stage& s) { stop(s); });
        if (frame == names::kRolePlayRun) {
            onClick(stage, names::kRolePlayAgainPath, "practice.roleplay.again", [this](Stage& s) { again(s); });
            showRun(stage);
            return;
        }
        setText(stage, names::kRolePlayTitlePath, std::string(names::role::kChoose));
        for (int part = 1; part <= names::kRolePlayParts; ++part) {
            const std::string path = names::rolePlayPartPath(part);
            const auto control = stage.find(path);
            if (!control) continue;
            const bool used = part <= static_cast<int>(parts_.size());
            control->setVisible(used);
            if (!used) continue;
            setText(stage, names::rolePlayPartLabelPath(part), parts_[static_cast<std::size_t>(part - 1)].name);
            onClick(stage, path, "practice.roleplay.part", [this, part](Stage& s) { chosen(s, part - 1); });
        }
    }

    bool out() const { return phase_ != Phase::Off; }
    void end(Stage& stage) {
        if (phase_ != Phase::Off) stop(stage);
    }

    bool wantsTake(int sentence) const { return phase_ == Phase::Waiting && currentIs(sentence); }

    void judged(Stage& stage, const SayItTake& take, const speech::Judgement& judgement) {
        if (!wantsTake(take.sentence)) return;
        takes_[take.sentence] = take.samples;
        phase_ = Phase::Judged;
        setText(stage, names::kRolePlayStatusPath, verdictLine(judgement));
        waitSeconds(stage, kVerdictSeconds);
    }

    bool lineSaid(ClipRef track, int sentence) {
        if (phase_ != Phase::Narrating && phase_ != Phase::PlayingBack) return false;
        if (!currentIs(sentence)) return false;
        // The track stops short of its stop point: role-play, not the conversation, goes on.
        track.stop();
        waitSeconds(track.stage(), kBetweenLinesSeconds);
        return true;
    }

    void waitEnded(Stage& stage) {
        if (phase_ == Phase::Off || phase_ == Phase::Choosing || phase_ == Phase::Done) return;
        ++index_;
        if (index_ < lines_.size()) return present(stage);
        if (playingBack_) return finished(stage);
        // Every line said: the whole conversation again, with the learner's takes in it.
        playingBack_ = true;
        index_ = 0;
        present(stage);
    }

    void sentenceShown(Stage& stage, int sentence) {
        // The learner took the conversation elsewhere: role-play ends there.
        if (moving_ || phase_ == Phase::Off || phase_ == Phase::Choosing || phase_ == Phase::Done) return;
        if (!currentIs(sentence)) stop(stage);
    }

private:
    // Choosing: the chooser shows. Waiting: on the learner's line, for a take. Judged: its
    // verdict shows. Narrating: another speaker says a line. PlayingBack: a line of the whole
    // conversation is heard again, said or taken. Done: the lines are offered again.
    enum class Phase { Off, Choosing, Waiting, Judged, Narrating, PlayingBack, Done };

    static void onClick(Stage& stage, std::string_view path, std::string_view id, std::function<void(Stage&)> work) {
        if (const auto control = stage.find(path))
            control->on(stage::EventType::Click, std::string(id),
                        [work = std::move(work)](const stage::Event& e) { work(e.current.stage()); });
    }

    static void showOpener(Stage& stage) {
        const auto arrow = stage.find(names::kPauseSelectorArrow);
        if (const auto opener = stage.find(names::kRolePlayOpenerPath)) opener->setVisible(!arrow || !arrow->visible());
    }

    bool currentIs(int sentence) const { return index_ < lines_.size() && lines_[index_].sentence == sentence; }
    bool learnersLine() const { return index_ < lines_.size() && lines_[index_].speaker == speaker_; }

    void choose(Stage& stage) {
        // A panel lies over the control.
        if (panels_.anyOut(stage)) return;
        const auto conversation = stage.find(cn::kConversation);
        const conversation::SentenceRow* row = conversation ? script_.row(conversation->currentFrame()) : nullptr;
        if (!row) return;
        if (phase_ != Phase::Off) stop(stage);
        // Review's card stands where this one does: the review ends, as it would were the
        // conversation taken elsewhere.
        panels_.makeWayFor(stage, names::kRolePlayCardPath);
        lines_ = lessonLines(script_, row->lesson);
        parts_ = lessonParts(package_, lines_);
        lesson_ = row->lesson;
        phase_ = Phase::Choosing;
        // Nothing moves on while the learner chooses.
        conversation::haltNarration(stage, notices_);
        conversation::cancelDelay(stage, notices_);
        stage.at(names::kRolePlayCardPath).stopAt(names::kRolePlayChooser);
    }

    void chosen(Stage& stage, int part) {
        if (phase_ != Phase::Choosing || part >= static_cast<int>(parts_.size())) return;
        speaker_ = parts_[static_cast<std::size_t>(part)].speaker;
        name_ = parts_[static_cast<std::size_t>(part)].name;
        begin(stage);
    }

    void begin(Stage& stage) {
        takes_.clear();
        playingBack_ = false;
        index_ = 0;
        phase_ = Phase::Narrating;
        stage.at(names::kRolePlayCardPath).stopAt(names::kRolePlayRun);
        present(stage);
    }

    void again(Stage& stage) {
        if (phase_ == Phase::Off || phase_ == Phase::Choosing) return;
        stopSounds(stage);
        begin(stage);
    }

    void stop(Stage& stage) {
        const bool sounding = phase_ != Phase::Off && phase_ != Phase::Choosing && phase_ != Phase::Done;
        phase_ = Phase::Off;
        takes_.clear();
        lines_.clear();
        index_ = 0;
        stopWait(stage);
        playback_.stop();
        if (sounding) conversation::haltNarration(stage, notices_);
        if (const auto card = stage.find(names::kRolePlayCardPath)) card->stopAt(names::kRolePlayCardRest);
    }

    void finished(Stage& stage) {
        phase_ = Phase::Done;
        playback_.stop();
        showRun(stage);
    }

    void stopSounds(Stage& stage) {
        stopWait(stage);
        playback_.stop();
        conversation::haltNarration(stage, notices_);
    }

    void stopWait(Stage& stage) const {
        if (const auto wait = stage.find(names::kRolePlayWaitPath)) wait->stopAt(kWaitRest);
    }

    void waitSeconds(Stage& stage, double seconds) const {
        const int ticks = std::clamp(static_cast<int>(std::ceil(seconds * stage.frameRate())), 1, kWaitEnd - 2);
        stage.at(names::kRolePlayWaitPath).playFrom(kWaitEnd - ticks);
    }

    void showRun(Stage& stage) const {
        setText(stage, names::kRolePlayTitlePath, "Role-play: you are " + name_);
        std::string_view status;
        switch (phase_) {
            case Phase::Waiting: status = names::role::kYourLine; break;
            case Phase::Narrating: status = names::role::kListening; break;
            case Phase::PlayingBack: status = names::role::kPlayingBack; break;
            case Phase::Done: status = names::role::kDone; break;
            default: return;  // a verdict stays
        }
        setText(stage, names::kRolePlayStatusPath, std::string(status));
        if (const auto again = stage.find(names::kRolePlayAgainPath)) again->setVisible(phase_ == Phase::Done);
    }

    // The conversation goes to the line (through the lesson's first sentence, as a lesson
    // choice does); another speaker's line is said, the learner's waits for a take or, played
    // back, is the take.
    void present(Stage& stage) {
        stopWait(stage);
        playback_.stop();
        const RolePlayLine& line = lines_[index_];
        moveTo(stage, line);
        if (!learnersLine()) {
            phase_ = playingBack_ ? Phase::PlayingBack : Phase::Narrating;
            say(stage, line);
        } else if (!playingBack_) {
            phase_ = Phase::Waiting;
        } else {
            phase_ = Phase::PlayingBack;
            playTake(stage, line.sentence);
        }
        showRun(stage);
    }

    void moveTo(Stage& stage, const RolePlayLine& line) {
        conversation::haltNarration(stage, notices_);
        conversation::cancelDelay(stage, notices_);
        for (const std::string_view track : cn::kTracks)
            if (track != line.track) conversation::rewindTrack(stage, track);
        const ClipRef conversation = stage.at(cn::kConversation);
        moving_ = true;
        if (conversation.currentFrame() != line.sentence) {
            conversation.stopAt(cn::lessonLabel(lesson_));
            conversation.stopAt(line.sentence);
        }
        moving_ = false;
        // Arriving on a line may start its narration: the learner's is theirs to say.
        if (learnersLine()) conversation::haltNarration(stage, notices_);
    }

    void say(Stage& stage, const RolePlayLine& line) {
        const auto slot = narration_.slotOf(line.sentence);
        if (!slot) return waitSeconds(stage, kBetweenLinesSeconds);
        const ClipRef track = stage.at(line.track);
        const auto cue = track.symbol().frameOfLabel(line.cue);
        const int at = track.currentFrame();
        // Arriving on the line may have started its narration already.
        if (!cue || !track.isPlaying() || at < *cue || at >= slot->stopFrame)
            conversation::startCue(stage, line.track, line.cue);
    }

    // The learner's take where their line was; a line they gave no take of is passed over.
    void playTake(Stage& stage, int sentence) {
        const auto take = takes_.find(sentence);
        if (take == takes_.end() || !take->second || take->second->empty())
            return waitSeconds(stage, kBetweenLinesSeconds);
        playback_.rewind();
        playback_.start(voice::runsOf(take->second), nullptr);
        const double seconds = static_cast<double>(take->second->size()) / names::kSayItRate;
        waitSeconds(stage, seconds + kBetweenLinesSeconds);
    }

    platform::Platform& platform_;
    const content::Package& package_;
    behaviour::Notices& notices_;
    const behaviour::Panels& panels_;
    conversation::SentenceScript script_;
    conversation::NarrationTable narration_;

    Phase phase_ = Phase::Off;
    int lesson_ = 0;
    std::vector<RolePlayLine> lines_;
    std::vector<RolePlayPart> parts_;
    std::string speaker_;
    std::string name_;
    std::size_t index_ = 0;
    bool playingBack_ = false;
    bool moving_ = false;  // role-play itself is moving the conversation
    std::map<int, std::shared_ptr<const std::vector<float>>> takes_;  // by sentence, this run's only
    voice::Playback playback_{platform_};
};

std::shared_ptr<RolePlay> makeRolePlay(const behaviour::Services& services, const std::shared_ptr<PracticeState>& state,
                                       SayIt& sayIt) {
    auto rolePlay = std::make_shared<RolePlay>(services);
    const std::weak_ptr<RolePlay> weak = rolePlay;
    services.panels.declareCard({std::string(names::kRolePlayCardPath),
                                 [weak] {
                                     const auto r = weak.lock();
                                     return r && r->out();
                                 },
                                 [weak](Stage& stage) {
                                     if (const auto r = weak.lock()) r->end(stage);
                                 }});
    handTakesOver(sayIt, {[weak](int sentence) {
                              const auto r = weak.lock();
                              return r && r->wantsTake(sentence);
                          },
                          [weak](Stage& stage, const SayItTake& take, const speech::Judgement& judgement) {
                              if (const auto r = weak.lock()) r->judged(stage, take, judgement);
                          }});
    state->notices.sentenceShown.listen("practice.roleplay.shown", [weak](Stage& stage, int sentence) {
        if (const auto r = weak.lock()) r->sentenceShown(stage, sentence);
    });
    return rolePlay;
}

void installRolePlay(stage::ScriptBook& scripts, const std::shared_ptr<RolePlay>& rolePlay) {
    const std::weak_ptr<RolePlay> weak = rolePlay;
    stage::FrameActions& wait = scripts.script(names::kRolePlayWaitSymbol);
    wait.frame(kWaitRest, [](ClipRef self) { self.stop(); });
    wait.frame(kWaitEnd, [weak](ClipRef self) {
        self.stopAt(kWaitRest);
        if (const auto r = weak.lock()) r->waitEnded(self.stage());
    });
    // The holder's only frame, on the main screen, wires the opener; the action keeps role-play
    // for as long as the course runs.
    scripts.script(names::kRolePlay).frame(1, [rolePlay](ClipRef self) {
        self.stop();
        rolePlay->wire(self);
    });
    stage::FrameActions& card = scripts.script(names::kRolePlayCardSymbol);
    card.frame(names::kRolePlayCardRest, [](ClipRef self) { self.stop(); });
    for (const int frame : {names::kRolePlayChooser, names::kRolePlayRun})
        card.frame(frame, [weak, frame](ClipRef self) {
            self.stop();
            if (const auto r = weak.lock()) r->cardShown(self.stage(), frame);
        });
}

bool rolePlayLineSaid(RolePlay& rolePlay, ClipRef track, int sentence) { return rolePlay.lineSaid(track, sentence); }

}  // namespace practice
