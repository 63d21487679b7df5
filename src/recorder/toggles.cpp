// The record and play toggles with their looks and messages, and the play control's
// visibility.
#include "recorder/names.h"
#include "recorder/recorder.h"

namespace recorder {

void Recorder::onRecord() {
    if (recMode_) return endRecording();
    recMode_ = true;
    child(names::kRecordLook).stopAt(names::kActiveLook);
    child(names::kRecordMessage).playFrom(names::kMessageFirst);
    startRecord();
}

void Recorder::onPlay() {
    if (!playMode_) {
        playMode_ = true;
        child(names::kPlayLook).stopAt(names::kActiveLook);
        child(names::kPlayMessage).playFrom(names::kMessageFirst);
        child(names::kRecordToggle).hide();
        child(names::kRecordLook).hide();
        playSound();
        return;
    }
    playMode_ = false;
    child(names::kPlayLook).stopAt(names::kIdleLook);
    child(names::kPlayMessage).stopAt(names::kMessageRest);
    child(names::kRecordToggle).show();
    child(names::kRecordLook).show();
    stopSound();
}

void Recorder::showPlayUI() {
    child(names::kPlayToggle).show();
    child(names::kPlayLook).show();
}

void Recorder::hidePlayUI() {
    child(names::kPlayToggle).hide();
    child(names::kPlayLook).hide();
}

void Recorder::showMicrophoneNote() { child(names::kNoMicrophoneNote).setVisible(!mic_); }

}  // namespace recorder
