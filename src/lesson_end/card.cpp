/*
 * Drives the card from two inputs: the notice of each sentence shown and the ticks of a small
 * watch clip. A sentence that ends a lesson sets the watch playing; its frames call look until the
 * narration has come to rest, and show then fills the card in and puts it up. A button, the last
 * timed frame or a move to another sentence takes it down through hide. The steps share watched_,
 * armed_ and shown_, while the stop setting is read off its clip's frame each time.
 */
#include "lesson_end/card.h"

#include <string>
#include <utility>

#include "conversation/delay.h"
#include "conversation/narration.h"
#include "conversation/names.h"
#include "lesson_end/card_lines.h"
#include "lesson_end/names.h"
#include "practice/names.h"

namespace lesson_end {

namespace cn = conversation::names;
using stage::ClipRef;
using stage::Stage;

namespace {

void setText(Stage& stage, std::string_view path, std::string text) {
    if (const auto clip = stage.find(path)) clip->setText(std::move(text));
}

// A missing setting clip counts as off, so the card then runs its timed frames.
bool stopsAtLessonEnd(Stage& stage) {
    const auto setting = stage.find(names::kStopSettingPath);
    return setting && setting->currentFrame() == names::kSettingOn;
}

}  // namespace

// The card must already be owned by a shared_ptr: without an owner weak_from_this gives an empty
// pointer and the listener would do nothing, while shared_from_this in install would throw.
void LessonEndCard::listen() {
    const std::weak_ptr<LessonEndCard> weak = weak_from_this();
    notices_.sentenceShown.listen("lessonend.shown", [weak](Stage& stage, int sentence) {
        if (const auto card = weak.lock()) card->sentenceShown(stage, sentence);
    });
}

void LessonEndCard::install(stage::ScriptBook& scripts) {
    // The actions keep the card for the course's life; the handlers it wires on the stage hold
    // it only weakly, as the stage may outlast the behaviour.
    const std::shared_ptr<LessonEndCard> self = shared_from_this();
    stage::FrameActions& card = scripts.script(names::kCard);
    // The rest frame: hidden unless the card was shown to stand here, with the conversation
    // waiting on it.
    card.frame(names::kRestFrame, [self](ClipRef clip) {
        clip.stop();
        // Visibility comes from shown_ here, so show and hide both set the flag before they send
        // the card to this frame.
        clip.setVisible(self->shown_);
        self->wire(clip);
    });
    card.frame(names::kTimedLast, [self](ClipRef clip) { self->hide(clip.stage()); });
    // Both frames of the watch carry the same action, so no tick of its playing goes by without a
    // look.
    const auto look = [self](ClipRef watch) { self->look(watch); };
    scripts.script(names::kWatchSymbol).frame(1, look).frame(names::kWatchFrames, look);
    // The setting holds the frame the learner (or the kept place) chose.
    scripts.script(names::kStopSettingSymbol)
        .frame(names::kSettingOff, [](ClipRef clip) { clip.stop(); })
        .frame(names::kSettingOn, [](ClipRef clip) { clip.stop(); });
}

void LessonEndCard::wire(ClipRef card) {
    const std::weak_ptr<LessonEndCard> weak = weak_from_this();
    using stage::EventType;
    if (const auto button = card.findChild("practise"))
        button->on(EventType::Click, "lessonend.practise", [weak](const stage::Event& e) {
            const auto held = weak.lock();
            if (!held) return;
            Stage& stage = e.current.stage();
            // Counted again from the record at the tap, so the target can differ from the list on
            // the card if the record has changed since it was filled in.
            const LessonFigures figures = held->figures(held->cardLesson_);
            // Hidden before the move, so shown_ is already false for any sentence notice the move
            // brings.
            held->hide(stage);
            if (!figures.practiseAgain.empty()) held->goTo(stage, figures.practiseAgain.front());
        });
    if (const auto button = card.findChild("nextlesson"))
        button->on(EventType::Click, "lessonend.next", [weak](const stage::Event& e) {
            const auto held = weak.lock();
            if (!held) return;
            Stage& stage = e.current.stage();
            held->hide(stage);
            // hide leaves cardLesson_ alone, so it still names the lesson the card was about. From
            // the highest lesson this leads to the lowest; a next lesson without sentences just
            // closes the card.
            const auto next = held->facts_.lessons.find(held->facts_.lessonAfter(held->cardLesson_));
            if (next != held->facts_.lessons.end() && !next->second.sentences.empty())
                held->goTo(stage, next->second.sentences.front());
        });
    if (const auto setting = card.findChild(names::kStopSetting))
        setting->on(EventType::Click, "lessonend.stop", [weak](const stage::Event& e) {
            if (const auto held = weak.lock()) held->toggleStop(e.current.stage());
        });
}

void LessonEndCard::sentenceShown(Stage& stage, int sentence) {
    // Waiting on the card, the conversation has been moved on by the learner: the card has had
    // its say. Shown for its few seconds, it stays them out.
    if (shown_ && sentence != cardSentence_ && stopsAtLessonEnd(stage)) hide(stage);
    // With a lesson of sentences 11 to 20, showing 20 sets watched_ to 20 and plays the watch;
    // showing 15 sets it to 0 and stops it.
    watched_ = facts_.lessonEndingAt(sentence) ? sentence : 0;
    // The track may still rest on this sentence's stop point from an earlier hearing; disarmed,
    // look does not take that for a fresh end.
    armed_ = false;
    if (const auto watch = stage.find(names::kWatchPath)) {
        if (watched_) {
            watch->play();
        } else {
            watch->stop();
        }
    }
}

// Called on each watch frame. With nothing to watch it stops the clip, but when a clip is missing
// or the conversation stands on another frame it just returns, so the next tick tries again.
void LessonEndCard::look(ClipRef watch) {
    const auto end = facts_.narrationEnds.find(watched_);
    if (!watched_ || end == facts_.narrationEnds.end()) {
        watch.stop();
        return;
    }
    Stage& stage = watch.stage();
    const auto track = stage.find(end->second.track);
    const auto conversation = stage.find(cn::kConversation);
    if (!track || !conversation || conversation->currentFrame() != watched_) return;
    // Standing still is not enough, nor is passing the stop point. With a stop at 500, playing at
    // 480 or paused at 490 arms the look; at rest on 500 it has ended.
    const bool ended = !track->isPlaying() && track->currentFrame() == end->second.stopFrame;
    if (!ended) {
        armed_ = true;
        return;
    }
    // Taking the flag down as it is read gives one card per hearing: the watch plays on, and later
    // ticks at the stop point end here until the track has moved again.
    if (!std::exchange(armed_, false)) return;
    // The key is sure to be there, as lessonEndingAt found it in lessonOf before watched_ was set,
    // so the brackets add no entry.
    show(stage, facts_.lessonOf[watched_]);
}

void LessonEndCard::show(Stage& stage, int lesson) {
    const auto card = stage.find(names::kCard);
    const auto facts = facts_.lessons.find(lesson);
    if (!card || facts == facts_.lessons.end()) return;
    // The local hides the method of the same name, hence this->.
    const LessonFigures figures = this->figures(lesson);
    setText(stage, names::kTitlePath, facts->second.title);
    setText(stage, names::kGoalPath, facts->second.goal);
    setText(stage, names::kWordsPath, wordsLine(facts->second));
    setText(stage, names::kFiguresPath, figuresLine(figures));
    setText(stage, names::kAgainPath, practiseLine(figures, facts_));
    const bool practise = !figures.practiseAgain.empty();
    // The button and the note share one place, so exactly one of them is made visible.
    if (const auto button = stage.find(names::kPractisePath)) button->setVisible(practise);
    if (const auto note = stage.find(names::kNothingToPractisePath)) note->setVisible(!practise);
    // Set before the card moves, because the rest frame's action reads shown_. cardSentence_ lets
    // sentenceShown tell the same sentence shown again from a move to another.
    shown_ = true;
    cardLesson_ = lesson;
    cardSentence_ = watched_;
    card->show();
    if (stopsAtLessonEnd(stage)) {
        card->stopAt(names::kRestFrame);
        holdConversation(stage);
    } else {
        card->playFrom(names::kTimedFirst);
    }
}

// An unknown lesson gives zero figures. The tally is built for this one call, so there is no
// second copy of the verdicts to keep in step with the record.
LessonFigures LessonEndCard::figures(int lesson) const {
    const auto facts = facts_.lessons.find(lesson);
    if (facts == facts_.lessons.end()) return {};
    return SayItTally(record_.latestTakes).figures(facts->second.sentences);
}

// Sending the card to its rest frame also ends a timed run under way. The flag is cleared even if
// the card's clip is missing.
void LessonEndCard::hide(Stage& stage) {
    shown_ = false;
    if (const auto card = stage.find(names::kCard)) {
        card->hide();
        card->stopAt(names::kRestFrame);
    }
}

void LessonEndCard::toggleStop(Stage& stage) {
    const auto setting = stage.find(names::kStopSettingPath);
    if (!setting) return;
    const bool on = setting->currentFrame() != names::kSettingOn;
    setting->stopAt(on ? names::kSettingOn : names::kSettingOff);
    // Raised once the clip stands on its new frame, so a listener that reads the setting finds the
    // new choice, and before the shown_ check, so it goes out with the card down too.
    notices_.settingChanged.raise(stage);
    if (!shown_) return;
    // Turned on, the card stays and the conversation waits; turned off, the card goes after its
    // few seconds, and the conversation stays where it waits until the learner moves it.
    if (const auto card = stage.find(names::kCard)) {
        if (on) {
            card->stopAt(names::kRestFrame);
            holdConversation(stage);
        } else {
            // Starts again at frame 2, giving the full 120 frames up to 121 however long the card
            // has stood.
            card->playFrom(names::kTimedFirst);
        }
    }
}

// The pause that the sentence's end began, and the practice tools' own wait, end without
// moving on.
void LessonEndCard::holdConversation(Stage& stage) {
    if (const auto wait = stage.find(practice::names::kWaitPath)) wait->stopAt(practice::names::kWaitRest);
    conversation::cancelDelay(stage, notices_);
}

void LessonEndCard::goTo(Stage& stage, int sentence) {
    const auto lesson = facts_.lessonOf.find(sentence);
    const auto end = facts_.narrationEnds.find(sentence);
    // A sentence of no known lesson changes nothing, not even the pending pause.
    if (lesson == facts_.lessonOf.end()) return;
    holdConversation(stage);
    // The target's own track is spared. Without a known narration end there is no telling which
    // track that is, so none is rewound.
    if (end != facts_.narrationEnds.end())
        for (const std::string_view track : cn::kTracks)
            if (track != end->second.track) conversation::rewindTrack(stage, track);
    const auto conversation = stage.find(cn::kConversation);
    if (!conversation) return;
    // The last stop decides where the conversation stands; a sentence's number is its frame. For
    // sentence 14 of a lesson that begins at 11, it goes to 11 and then 14.
    conversation->stopAt(cn::lessonLabel(lesson->second));
    conversation->stopAt(sentence);
}

}  // namespace lesson_end
