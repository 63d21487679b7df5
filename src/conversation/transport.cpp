// The five transport buttons: play, stop, pause, next and previous sentence. Each ends a
// pending pause; only next and previous move the conversation. A panel coming out over the
// conversation halts it as pause does.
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

void installTransport(const behaviour::Services& services, const Script& script, const Narration& table) {
    using stage::Event;
    using stage::EventType;
    behaviour::ControlHandlers& controls = services.controls;
    const behaviour::Notices& notices = services.notices;
    const auto halt = [&notices](stage::Stage& stage) {
        haltNarration(stage, notices);
        cancelDelay(stage, notices);
    };

    controls.provide(names::kPlay, EventType::Click, [script, table, &notices](const Event& e) {
        stage::Stage& stage = e.current.stage();
        playShownSentence(stage, *script, *table);
        cancelDelay(stage, notices);
    });
    controls.provide(names::kStop, EventType::Click, [&notices](const Event& e) {
        stage::Stage& stage = e.current.stage();
        stopNarration(stage, notices);
        cancelDelay(stage, notices);
    });
    controls.provide(names::kPause, EventType::Click, [halt](const Event& e) { halt(e.current.stage()); });
    controls.provide(names::kNext, EventType::Click, [&notices](const Event& e) {
        stage::Stage& stage = e.current.stage();
        stage.at(names::kConversation).nextFrame();
        cancelDelay(stage, notices);
    });
    controls.provide(names::kPrevious, EventType::Click, [&notices](const Event& e) {
        stage::Stage& stage = e.current.stage();
        stage.at(names::kConversation).prevFrame();
        cancelDelay(stage, notices);
    });
    services.notices.panelOpening.listen("conversation.waits", halt);
}

}  // namespace conversation
