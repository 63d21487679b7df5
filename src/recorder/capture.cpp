// The recording: attaching the microphone for a take, the take's end when the learner stops it,
// when it is full or when the microphone goes away, and moving a finished take into the last
// take.
#include "recorder/names.h"
#include "recorder/recorder.h"

namespace recorder {

void Recorder::startCapture() {
    if (!hasMicrophone_) return;
    // The capture is this recorder's member: a notice that reaches it finds the recorder there.
    capture_.attach({[this] { guarded([this] { endRecording(); }); }, [this] { microphoneLost(); }});
}

bool Recorder::finishCapture() {
    if (!hasMicrophone_) return false;
    capture_.detach();
    // Only a take full by itself can end while the old take plays (the record toggle is
    // hidden then): that playback ends as at the end of its take, since its take goes now.
    if (playing_) endPlayback();
    // The capture buffer's chunks become the last take's, whatever the old take was: the take
    // is never held twice.
    lastTake_.takeOver(capture_.take());
    playback_.rewind();
    return true;
}

void Recorder::endRecording() {
    recording_ = false;
    child(names::kRecordLook).stopAt(names::kIdleLook);
    child(names::kRecordMessage).stopAt(names::kMessageRest);
    if (finishCapture()) showPlayControl();
}

void Recorder::microphoneLost() {
    // The device has already let go of the microphone. What was captured is the take, as at a
    // stop; from now on this opening has no microphone.
    guarded([this] { endRecording(); });
    hasMicrophone_ = false;
    guarded([this] { showMicrophoneNote(); });
}

}  // namespace recorder
