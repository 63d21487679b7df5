// The panel's open action, and what closing or reopening it does to a running recording or
// playback.
#include "recorder/names.h"
#include "recorder/recorder.h"

namespace recorder {

namespace {

using stage::Event;
using stage::EventType;

}  // namespace

void Recorder::open(stage::ClipRef panel) {
    panel_ = panel;
    const std::weak_ptr<Recorder> self = weak_from_this();

    // A fresh recorder. Closing and reopening halt what runs, so normally nothing does; should
    // anything still run, it is let go here rather than left feeding a recorder that is gone.
    if (capture_.attached()) capture_.detach();
    playback_.stop();
    capture_.take().clear();
    lastTake_.clear();
    playback_.rewind();
    hasMicrophone_ = platform_.hasMicrophone();
    recording_ = false;
    playing_ = false;

    child(names::kRecordLook).setPassThrough(true);
    child(names::kPlayLook).setPassThrough(true);
    child(names::kRecordToggle).on(EventType::Click, "onRecord", [self](const Event&) {
        if (auto recorder = self.lock()) recorder->onRecord();
    });
    child(names::kPlayToggle).on(EventType::Click, "onPlay", [self](const Event&) {
        if (auto recorder = self.lock()) recorder->onPlay();
    });
    hidePlayControl();
    if (hasMicrophone_) capture_.writeSettings();
    showMicrophoneNote();
}

void Recorder::halt() {
    if (recording_) {
        recording_ = false;
        if (hasMicrophone_) capture_.detach();
        guarded([this] {
            child(names::kRecordLook).stopAt(names::kIdleLook);
            child(names::kRecordMessage).stopAt(names::kMessageRest);
        });
    }
    if (playing_) guarded([this] { endPlayback(); });
    // The next opening discards the takes anyway: their memory is given back now rather than
    // held while the learner is elsewhere.
    capture_.take().clear();
    lastTake_.clear();
    playback_.rewind();
}

}  // namespace recorder
