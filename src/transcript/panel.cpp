/*
 * Runs the panel from opening to closing: install() registers its actions and frame scripts,
 * wire() attaches the inputs once it is open, and fill() draws the rows. The scroll position is
 * scrolled_, in whole lines back from the end (0 at the end, negative above it), plus part_, the
 * fraction that wheel and drag have not yet turned into a line. fill() sets first_, the list index
 * in the top row, and say() uses it to find the tapped line. saying_ holds the sentence being
 * said, 0 for none, and the watch clip calls look() until it is over.
 */
#include "transcript/panel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "behaviour/panels.h"
#include "conversation/names.h"
#include "conversation/narration.h"
#include "practice/names.h"
#include "transcript/names.h"

namespace transcript {

namespace cn = conversation::names;
using stage::ClipRef;
using stage::Stage;

void TranscriptPanel::install(stage::ScriptBook& scripts, const behaviour::Services& services) {
    // The actions keep the panel for the course's life; what it wires on the stage holds it
    // weakly, as the stage may outlast the behaviour.
    const std::shared_ptr<TranscriptPanel> self = shared_from_this();
    behaviour::SimplePanel panel;
    panel.name = names::kPanel;
    panel.opener = names::kOpener;
    panel.exit = names::kExit;
    panel.handlers = "exitso";
    panel.rest = names::kRestFrame;
    panel.open = names::kOpenFrame;
    panel.opens = [self](Stage& stage) {
        // Each opening starts at the end of the list, where the shown sentence is.
        self->scrolled_ = 0;
        self->part_ = 0;
        stage.at(names::kPanel).playFrom(names::kOpeningFrame);
    };
    panel.closes = [self](Stage& stage) {
        self->stopSaying(stage);
        stage.at(names::kPanel).playFrom(names::kClosingFrame);
    };
    // The rows, arrows and bar stand on the open frame alone, so they are wired and filled when it
    // is reached; fill() does nothing on other frames.
    panel.whenOpen = [self](ClipRef clip) {
        self->wire(clip);
        self->fill(clip.stage());
    };
    behaviour::makePanel(scripts, services.controls, services.notices, services.panels, panel);

    // The rows and faces hold the frame they are sent to; the exit rests between its hovers.
    for (const std::string_view still : {names::kRowSymbol, names::kFaceSymbol, names::kExitSymbol})
        scripts.script(still).frame(1, [](ClipRef clip) { clip.stop(); });
    // The shown-row frame needs its own stop, or a marked row would play on and lose its mark.
    scripts.script(names::kRowSymbol).frame(names::kRowShown, [](ClipRef clip) { clip.stop(); });

    // The watch arrives with the panel on the main screen, with the practice row: it wires the
    // opener there, which the root does not wire, being no control of the root's.
    behaviour::ControlHandlers& controls = services.controls;
    // Both frames of the watch call look(), so while it plays the narration is checked on every
    // tick. When nothing is being said, look() stops it, and it rests until say() plays it.
    const auto look = [self](ClipRef watch) { self->look(watch); };
    scripts.script(names::kWatchSymbol)
        .frame(1,
               [self, &controls](ClipRef watch) {
                   if (const auto opener = watch.stage().find(names::kOpenerPath))
                       controls.wire(*opener, stage::EventType::Click);
                   self->look(watch);
               })
        .frame(names::kWatchFrames, look);

    const std::weak_ptr<TranscriptPanel> weak = self;
    // A new sentence brings the list back to its end, undoing any scroll. With the panel closed,
    // the fill() here returns early.
    notices_.sentenceShown.listen("transcript.follows", [weak](Stage& stage, int) {
        if (const auto held = weak.lock()) {
            held->scrolled_ = 0;
            held->fill(stage);
        }
    });
}

void TranscriptPanel::wire(ClipRef panel) {
    const std::weak_ptr<TranscriptPanel> weak = weak_from_this();
    using stage::EventType;
    for (int row = 1; row <= names::kRows; ++row)
        if (const auto clip = panel.findChild(names::rowName(row))) {
            clip->setHandCursor(true);
            clip->on(EventType::Click, "transcript.say", [weak, row](const stage::Event& e) {
                if (const auto held = weak.lock()) held->say(e.current.stage(), row);
            });
        }
    if (const auto bar = panel.stage().find(names::kScrollBarPath))
        bar->on(EventType::ThumbDrag, "transcript.drag", [weak](const stage::Event& e) {
            if (const auto held = weak.lock()) held->scrollTo(e.current.stage(), e.current.sliderValue());
        });
    panel.on(EventType::Wheel, "transcript.wheel", [weak](const stage::Event& e) {
        if (const auto held = weak.lock()) held->scrollPart(e.current.stage(), e.delta);
    });
    panel.on(EventType::Drag, "transcript.pan", [weak](const stage::Event& e) {
        // A delta of -46 is half of the 92-pixel row pitch and moves the list 0.5 lines towards
        // its end.
        if (const auto held = weak.lock()) held->scrollPart(e.current.stage(), -e.delta / names::kRowPitch);
    });
    for (const auto& [path, by] : {std::pair{names::kUpPath, -1}, std::pair{names::kDownPath, 1}})
        if (const auto arrow = panel.stage().find(path))
            arrow->on(EventType::Click, "transcript.scroll", [weak, by = by](const stage::Event& e) {
                if (const auto held = weak.lock()) held->scroll(e.current.stage(), by);
            });
}

void TranscriptPanel::fill(Stage& stage) {
    const auto panel = stage.find(names::kPanel);
    const auto conversation = stage.find(cn::kConversation);
    if (!panel || !conversation || panel->currentFrame() != names::kOpenFrame) return;
    // The conversation's frame number is the number of the sentence it shows.
    const int shown = conversation->currentFrame();
    const std::vector<const Line*> listed = lines_.soFar(shown);
    const int count = static_cast<int>(listed.size());
    first_ = firstShown(count, names::kRows, scrolled_);
    for (int row = 1; row <= names::kRows; ++row) {
        const auto clip = stage.find(names::rowPath(row));
        if (!clip) continue;
        const int index = first_ + row - 1;
        // With 3 lines listed, rows 4 to 6 have indexes 3 to 5 and are hidden. Visibility is set
        // both ways, as a longer list later needs those rows back.
        clip->setVisible(index < count);
        if (index >= count) continue;
        const Line& line = *listed[static_cast<std::size_t>(index)];
        clip->stopAt(line.sentence == shown ? names::kRowShown : names::kRowPlain);
        if (const auto name = clip->findChild(names::kRowName)) name->setText(line.name);
        if (const auto text = clip->findChild(names::kRowLine)) text->setText(line.text);
        // A face the content lacks leaves the row with its name alone.
        if (const auto face = clip->findChild(names::kRowFace)) {
            const bool known = face->symbol().frameOfLabel(line.speaker).has_value();
            face->setVisible(known);
            if (known) face->stopAt(line.speaker);
        }
    }
    if (const auto up = stage.find(names::kUpPath)) up->setVisible(first_ > 0);
    // In a list shorter than the rows the right side is negative, so the arrow stays hidden.
    if (const auto down = stage.find(names::kDownPath)) down->setVisible(first_ < count - names::kRows);
    if (const auto bar = stage.find(names::kScrollBarPath)) {
        const int follow = count - names::kRows;
        bar->setVisible(follow > 0);
        // `follow` is the highest first line: with 10 lines it is 4, so a first line of 2 puts the
        // bar at 0.5. The test for a list that fits also keeps the division from zero.
        if (follow > 0) bar->setSliderValue(static_cast<double>(first_) / follow);
    }
}

void TranscriptPanel::scrollTo(Stage& stage, double value) {
    const auto conversation = stage.find(cn::kConversation);
    if (!conversation) return;
    const int count = static_cast<int>(lines_.soFar(conversation->currentFrame()).size());
    const int follow = std::max(0, count - names::kRows);
    scrolled_ = static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * follow)) - follow;
    fill(stage);
}

void TranscriptPanel::scroll(Stage& stage, int by) {
    const auto conversation = stage.find(cn::kConversation);
    if (!conversation) return;
    const int count = static_cast<int>(lines_.soFar(conversation->currentFrame()).size());
    const int follow = std::max(0, count - names::kRows);
    // The clamp keeps clicks past an end from adding up, so the first click back moves the list at
    // once.
    scrolled_ = std::clamp(scrolled_ + by, -follow, 0);
    fill(stage);
}

void TranscriptPanel::scrollPart(Stage& stage, double lines) {
    const auto conversation = stage.find(cn::kConversation);
    if (!conversation) return;
    const int count = static_cast<int>(lines_.soFar(conversation->currentFrame()).size());
    const int follow = std::max(0, count - names::kRows);
    // Where the list would stand, held within its ends: what runs past them is dropped.
    const double to = std::clamp(scrolled_ + part_ + lines, static_cast<double>(-follow), 0.0);
    // Truncation moves the list only for full lines and leaves the rest in part_. From scrolled_
    // -2, a step of -0.6 moves nothing and leaves -0.6; a second one reaches -3.2, so the list
    // moves one line to -3 and part_ becomes -0.2.
    const int whole = static_cast<int>(std::trunc(to - scrolled_));
    part_ = to - scrolled_ - whole;
    if (whole != 0) scroll(stage, whole);
}

void TranscriptPanel::say(Stage& stage, int row) {
    const auto conversation = stage.find(cn::kConversation);
    if (!conversation) return;
    const std::vector<const Line*> listed = lines_.soFar(conversation->currentFrame());
    const int index = first_ + row - 1;
    // first_ dates from the last fill() while the list is read afresh, so the index is checked
    // against the present size.
    if (index < 0 || index >= static_cast<int>(listed.size())) return;
    const Line& line = *listed[static_cast<std::size_t>(index)];
    // The order matters: stopSaying() needs the old saying_ to find the track to stop, and the new
    // one must be set before the watch plays, or look() would find no line and stop it.
    stopSaying(stage);
    conversation::haltNarration(stage, notices_);
    saying_ = line.sentence;
    conversation::startCue(stage, line.track, cn::cueLabel(line.sentence));
    if (const auto watch = stage.find(names::kWatchPath)) watch->play();
}

void TranscriptPanel::look(ClipRef watch) {
    const Line* line = saying_ ? lines_.line(saying_) : nullptr;
    if (!line) {
        watch.stop();
        return;
    }
    Stage& stage = watch.stage();
    const auto track = stage.find(line->track);
    // Stopped on the frame before its stop point, whose action would begin a pause.
    if (track && track->isPlaying() && track->currentFrame() < line->stopFrame - 1) return;
    stopSaying(stage);
    watch.stop();
}

void TranscriptPanel::stopSaying(Stage& stage) {
    // The line is looked up before saying_ is cleared. With nothing being said the method returns
    // early, so closing the panel then leaves the tracks and the practice wait as they are.
    const Line* line = saying_ ? lines_.line(saying_) : nullptr;
    saying_ = 0;
    if (!line) return;
    if (const auto track = stage.find(line->track)) track->stop();
    // Should the line be the shown sentence, the practice tools may have begun their wait.
    if (const auto wait = stage.find(practice::names::kWaitPath)) wait->stopAt(practice::names::kWaitRest);
}

}  // namespace transcript
