#include "practice/keep_place.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "conversation/delay.h"
#include "conversation/narration.h"
#include "lesson_end/names.h"
#include "practice/names.h"
#include "practice/profile.h"

namespace practice {

namespace cn = conversation::names;
using stage::ClipRef;
using stage::Stage;

class KeptPlace {
public:
    KeptPlace(platform::Platform& platform, behaviour::LearnerRecord& record, std::shared_ptr<PracticeState> state,
              const PlaceLimits& limits)
        : platform_(platform), record_(record), state_(std::move(state)), limits_(limits) {}

    // Read as the course starts (or, should it start elsewhere, at the main screen), not while
    // it is put together; the quiz finds its marks and typed answers in the record.
    void loadOnce() {
        if (std::exchange(loaded_, true)) return;
        const std::filesystem::path folder = platform_.profileFolder();
        if (folder.empty()) {
            if (platform_.keepsLearnerData()) cannotKeep();
            return;
        }
        file_ = folder / kProfileFile;
        platform_.removeLeftWrites(file_);
        const auto text = platform_.readFile(file_, kProfileLimit);
        if (const auto place = text ? readPlace(*text, limits_) : std::nullopt) {
            place_ = *place;
            written_ = *place;
            kept_ = true;
            record_.quiz = place->quiz;
            record_.answers = place->answers;
        } else if (platform_.setAside(file_)) {
            // It was there but could not be used: out of the way, kept for the curious, and
            // the course starts from its defaults.
            note_ = std::string(names::kUnreadablePlaceNote);
        }
    }

    void start(ClipRef holder) {
        Stage& stage = holder.stage();
        loadOnce();
        started_ = true;
        if (kept_) restore(stage);
        if (!note_.empty()) {
            if (const auto note = stage.find(names::kNotePath)) note->setText(note_);
        }
        if (const auto button = stage.find(names::kContinuePath)) {
            button->setVisible(kept_ && place_.sentence != 1);
            button->on(stage::EventType::Click, "practice.continue",
                       [this](const stage::Event& e) { returnToPlace(e.current.stage()); });
        }
        state_->notices.settingChanged.listen("practice.keep", [this](Stage& stage) { this->save(stage); });
        state_->notices.recordChanged.listen("practice.keep", [this](Stage& stage) { this->save(stage); });
        // A stage notice comes from no control: the stage is the one the holder stands on.
        stage.on(stage::EventType::Deactivate, "practice.keep", [this, &stage](const stage::Event&) { this->save(stage); });
        showHeard(stage);
        showProgress(stage, stage.at(cn::kConversation).currentFrame());
    }

    // A sentence has come onto the screen.
    void shown(Stage& stage, int sentence) {
        if (!started_) return;  // the first sentence of a fresh start keeps the place offered
        showProgress(stage, sentence);
        if (place_.sentence == sentence) return;
        place_.sentence = sentence;
        // The learner has moved on from here: this is the place now.
        if (const auto button = stage.find(names::kContinuePath)) button->hide();
        save(stage);
    }

    void heard(Stage& stage, int sentence) {
        if (!shownText(stage, sentence)) return;
        const auto found = state_->sentences.find(sentence);
        if (found == state_->sentences.end()) return;
        const int lesson = found->second.lesson;
        const auto next = state_->sentences.find(sentence + 1);
        const bool last = next == state_->sentences.end() || next->second.lesson != lesson;
        if (!last || lesson < 1 || lesson > kLessons || place_.heard[static_cast<std::size_t>(lesson - 1)]) return;
        place_.heard[static_cast<std::size_t>(lesson - 1)] = true;
        showHeard(stage);
        save(stage);
    }

private:
    void restore(Stage& stage) {
        const Place& p = place_;
        if (const auto selector = stage.find(cn::kDelaySelector)) selector->stopAt(p.delayFrame);
        if (const auto text = stage.find(cn::kConversation)) {
            text->setColor(p.color);
            text->setVisible(p.textShown);
        }
        // Through the slider, as the learner's own drag sets the volume.
        if (const auto slider = stage.find(names::kVolumeSliderPath)) stage.dragThumb(*slider, p.volume);
        if (const auto setting = stage.find(names::kRepeatPausePath))
            setting->stopAt(p.repeatPause ? names::kSettingOn : names::kSettingOff);
        if (const auto setting = stage.find(names::kLoopPath))
            setting->stopAt(p.loop ? names::kSettingOn : names::kSettingOff);
        if (const auto setting = stage.find(lesson_end::names::kStopSettingPath))
            setting->stopAt(p.stopAtLessonEnd ? lesson_end::names::kSettingOn : lesson_end::names::kSettingOff);
    }

    // Back to the place, as a lesson choice goes to a lesson: the conversation to the
    // sentence (whose action starts its narration), the pause ended, the other track silenced.
    // It passes through the lesson's first sentence, whose action names the lesson in the
    // title, as every way into a lesson does.
    void returnToPlace(Stage& stage) {
        const int sentence = place_.sentence;
        const auto found = state_->sentences.find(sentence);
        if (const auto button = stage.find(names::kContinuePath)) button->hide();
        if (found == state_->sentences.end()) return;
        if (const auto wait = stage.find(names::kWaitPath)) wait->stopAt(names::kWaitRest);
        for (const std::string_view track : cn::kTracks)
            if (track != found->second.track) conversation::rewindTrack(stage, track);
        conversation::cancelDelay(stage, state_->notices);
        ClipRef conversation = stage.at(cn::kConversation);
        conversation.stopAt(cn::lessonLabel(found->second.lesson));
        conversation.stopAt(sentence);
    }

    void showProgress(Stage& stage, int sentence) {
        const auto progress = stage.find(names::kProgressPath);
        const auto found = state_->sentences.find(sentence);
        if (!progress || found == state_->sentences.end()) return;
        int position = 0, count = 0;
        for (const auto& [number, s] : state_->sentences) {
            if (s.lesson != found->second.lesson) continue;
            ++count;
            if (number <= sentence) ++position;
        }
        progress->setText("Sentence " + std::to_string(position) + " of " + std::to_string(count));
    }

    void showHeard(Stage& stage) {
        for (int lesson = 1; lesson <= kLessons; ++lesson)
            if (const auto mark = stage.find(names::heardPath(lesson)))
                mark->setVisible(place_.heard[static_cast<std::size_t>(lesson - 1)]);
    }

    // The place as the stage shows it now, written when it differs from what was written.
    void save(Stage& stage) {
        if (file_.empty()) return;
        Place now = place_;
        if (const auto selector = stage.find(cn::kDelaySelector))
            now.delayFrame = std::clamp(selector->currentFrame(), 1, limits_.delayFrames);
        if (const auto text = stage.find(cn::kConversation)) {
            now.color = text->color();
            now.textShown = text->visible();
        }
        if (const auto slider = stage.find(names::kVolumeSliderPath))
            now.volume = std::clamp(slider->sliderValue(), 0.0, 1.0);
        if (const auto setting = stage.find(names::kRepeatPausePath))
            now.repeatPause = setting->currentFrame() == names::kSettingOn;
        if (const auto setting = stage.find(names::kLoopPath)) now.loop = setting->currentFrame() == names::kSettingOn;
        if (const auto setting = stage.find(lesson_end::names::kStopSettingPath))
            now.stopAtLessonEnd = setting->currentFrame() == lesson_end::names::kSettingOn;
        // The quiz's typed answers as the quiz keeps them in the record; one that cannot be kept
        // whole leaves the one kept before.
        for (std::size_t i = 0; i < now.answers.size(); ++i)
            if (answerFits(record_.answers[i])) now.answers[i] = record_.answers[i];
        now.quiz = record_.quiz;
        place_ = now;
        if (written_ && *written_ == now) return;
        // A failed write leaves the file as it was; the next change tries again.
        if (platform_.writeFileAtomically(file_, formatPlace(now))) {
            written_ = now;
        } else if (!toldUnkept_) {
            cannotKeep();
            if (const auto note = stage.find(names::kNotePath)) note->setText(note_);
        }
    }

    // Said once: the course runs on without keeping the place (a full disk, a read-only or
    // missing data folder), and the learner should not count on finding it next time.
    void cannotKeep() {
        toldUnkept_ = true;
        note_ = std::string(names::kCannotKeepNote);
    }

    platform::Platform& platform_;
    behaviour::LearnerRecord& record_;
    std::shared_ptr<PracticeState> state_;
    PlaceLimits limits_;
    std::filesystem::path file_;
    Place place_;
    std::optional<Place> written_;
    bool loaded_ = false;
    bool kept_ = false;
    bool started_ = false;
    bool toldUnkept_ = false;
    std::string note_;
};

std::shared_ptr<KeptPlace> makeKeptPlace(const behaviour::Services& services,
                                         const std::shared_ptr<PracticeState>& state) {
    PlaceLimits limits;
    limits.sentences = state->sentences.empty() ? 1 : state->sentences.rbegin()->first;
    if (const stage::Symbol* selector = services.package.symbol(cn::kDelaySelector))
        limits.delayFrames = selector->frameCount;
    auto kept = std::make_shared<KeptPlace>(services.platform, services.record, state, limits);
    state->notices.courseStarting.listen("practice.keep.load", [kept](Stage&) { kept->loadOnce(); });
    state->notices.sentenceShown.listen("practice.keep.shown",
                                        [kept](Stage& stage, int sentence) { kept->shown(stage, sentence); });
    return kept;
}

void startKeepingPlace(ClipRef holder, const std::shared_ptr<KeptPlace>& kept) { kept->start(holder); }

void sentenceHeard(Stage& stage, int sentence, KeptPlace& kept) { kept.heard(stage, sentence); }

}  // namespace practice
