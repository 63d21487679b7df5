// The five transport buttons: play, stop, pause, next and previous sentence. Each ends a
// pending pause; only next and previous move the conversation.
#include "conversation/delay.h"
#include "conversation/install.h"
#include "conversation/names.h"

namespace conversation {

namespace {

// Play narrates the sentence that `txtcon` shows, on that sentence's own track: from where
// the track stands when it is inside that sentence's narration, else from the cue.
void playShownSentence(stage::Stage& stage, const SentenceScript& script, const NarrationTable& table) {
    const int sentence = stage.at(names::kConversation).currentFrame();
    const SentenceRow* row = script.row(sentence);
    if (!row) return;
    stage::ClipRef track = stage.at(row->track);
    const auto slot = table.slotOf(sentence);
    const auto cueFrame = track.symbol().frameOfLabel(row->cue);
    const int at = track.currentFrame();
    if (slot && cueFrame && at >= *cueFrame && at < slot->stopFrame) {
        track.play();
    } else {
        startCue(stage, row->track, row->cue);
    }
}

}  // namespace

void installTransport(const course::Services& services, const Script& script, const Narration& table) {
    using stage::Event;
    using stage::EventType;
    course::ControlHandlers& controls = services.controls;

    controls.provide(names::kPlay, EventType::Click, [script, table](const Event& e) {
        stage::Stage& stage = e.current.stage();
        playShownSentence(stage, *script, *table);
        cancelDelay(stage);
    });
    controls.provide(names::kStop, EventType::Click, [](const Event& e) {
        stage::Stage& stage = e.current.stage();
        for (const std::string_view track : names::kTracks) rewindTrack(stage, track);
        cancelDelay(stage);
    });
    controls.provide(names::kPause, EventType::Click, [](const Event& e) {
        stage::Stage& stage = e.current.stage();
        haltNarration(stage);
        cancelDelay(stage);
    });
    controls.provide(names::kNext, EventType::Click, [](const Event& e) {
        stage::Stage& stage = e.current.stage();
        stage.at(names::kConversation).nextFrame();
        cancelDelay(stage);
    });
    controls.provide(names::kPrevious, EventType::Click, [](const Event& e) {
        stage::Stage& stage = e.current.stage();
        stage.at(names::kConversation).prevFrame();
        cancelDelay(stage);
    });
}

}  // namespace conversation
