// The record and play toggles with their looks and messages, and the play control's
// visibility.
#include "recorder/names.h"
#include "recorder/recorder.h"

namespace recorder {

// Starting either action sets its flag, switches its look and message, and only then starts
// capture or playback. The flag decides what the next press does: a second record press goes to
// endRecording, a second play press stops playback. Recording cannot be toggled from its control
// during playback, because the control and its look stay hidden until playback is stopped.
void Recorder::onRecord() {
    if (recording_) return endRecording();
    recording_ = true;
    child(names::kRecordLook).stopAt(names::kActiveLook);
    child(names::kRecordMessage).playFrom(names::kMessageFirst);
    startCapture();
}

void Recorder::onPlay() {
    if (!playing_) {
        playing_ = true;
        child(names::kPlayLook).stopAt(names::kActiveLook);
        child(names::kPlayMessage).playFrom(names::kMessageFirst);
        child(names::kRecordToggle).hide();
        child(names::kRecordLook).hide();
        startPlayback();
        return;
    }
    playing_ = false;
    child(names::kPlayLook).stopAt(names::kIdleLook);
    child(names::kPlayMessage).stopAt(names::kMessageRest);
    child(names::kRecordToggle).show();
    child(names::kRecordLook).show();
    stopPlayback();
}

void Recorder::showPlayControl() {
    child(names::kPlayToggle).show();
    child(names::kPlayLook).show();
}

void Recorder::hidePlayControl() {
    child(names::kPlayToggle).hide();
    child(names::kPlayLook).hide();
}

// Visibility is worked out from hasMicrophone_ at the moment of the call, so call this again
// whenever that flag changes.
void Recorder::showMicrophoneNote() { child(names::kNoMicrophoneNote).setVisible(!hasMicrophone_); }

}  // namespace recorder
