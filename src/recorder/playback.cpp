// The playback of the last take: starting and stopping it, and its end, which rewinds the take.
#include "recorder/names.h"
#include "recorder/recorder.h"

namespace recorder {

void Recorder::startPlayback() {
    // The playback is this recorder's member: what reaches it finds the recorder there.
    playback_.start([this](std::size_t from, std::size_t most) { return lastTake_.run(from, most); },
                    [this] { guarded([this] { endPlayback(); }); });
}

void Recorder::stopPlayback() { playback_.stop(); }

void Recorder::endPlayback() {
    stopPlayback();
    playback_.rewind();
    playing_ = false;
    child(names::kPlayLook).stopAt(names::kIdleLook);
    child(names::kPlayMessage).stopAt(names::kMessageRest);
    child(names::kRecordToggle).show();
    child(names::kRecordLook).show();
}

}  // namespace recorder
