// The five transport buttons: play, stop, pause, next and previous sentence. Each ends a
// pending pause; only next and previous move the conversation.
#include <memory>

#include "conversation/delay.h"
#include "conversation/install.h"
#include "conversation/narration.h"
#include "conversation/sentence_script.h"

namespace conversation {

namespace {

// Play narrates the sentence that `txtcon` shows, on that sentence's own track: from where
// the track stands when it is inside that sentence's narration, else from the cue.
void playShownSentence(stage::Stage& stage, const NarrationTable& table) {
    const int sentence = stage.at("txtcon").currentFrame();
    if (sentence < 1 || sentence > kSentenceCount) return;
    const SentenceRow& row = sentenceScript()[static_cast<std::size_t>(sentence - 1)];
    stage::ClipRef track = stage.at(row.track);
    const auto slot = table.slotOf(sentence);
    const auto cueFrame = track.symbol().frameOfLabel(row.cue);
    const int at = track.currentFrame();
    if (slot && cueFrame && at >= *cueFrame && at < slot->stopFrame) {
        track.play();
    } else {
        startCue(stage, row.track, row.cue);
    }
}

}  // namespace

void installTransport(const course::Services& services, std::shared_ptr<const NarrationTable> table) {
    using stage::Event;
    using stage::EventType;
    course::ControlHandlers& controls = services.controls;

    controls.provide("playb", EventType::Click, [table](const Event& e) {
        stage::Stage& stage = e.current.stage();
        playShownSentence(stage, *table);
        cancelDelay(stage);
    });
    controls.provide("stopb", EventType::Click, [](const Event& e) {
        stage::Stage& stage = e.current.stage();
        rewindTrack(stage, "mysound");
        rewindTrack(stage, "mysound2");
        cancelDelay(stage);
    });
    controls.provide("puseb", EventType::Click, [](const Event& e) {
        stage::Stage& stage = e.current.stage();
        haltNarration(stage);
        cancelDelay(stage);
    });
    controls.provide("nextb", EventType::Click, [](const Event& e) {
        stage::Stage& stage = e.current.stage();
        stage.at("txtcon").nextFrame();
        cancelDelay(stage);
    });
    controls.provide("prevb", EventType::Click, [](const Event& e) {
        stage::Stage& stage = e.current.stage();
        stage.at("txtcon").prevFrame();
        cancelDelay(stage);
    });
}

}  // namespace conversation
