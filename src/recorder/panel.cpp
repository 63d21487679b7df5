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
    if (recMode_ && mic_) platform_.detachMic();
    if (ch_) platform_.stopSound(*ch_);
    ++micAttachment_;
    ++sound_;
    ch_.reset();
    soundBytes_.clear();
    soundO_.take.clear();
    soundO_.readPosition = 0;
    mic_ = platform_.hasMicrophone();
    recMode_ = false;
    playMode_ = false;

    child(names::kRecordLook).setPassThrough(true);
    child(names::kPlayLook).setPassThrough(true);
    child(names::kRecordToggle).on(EventType::Click, "onRecord", [self](const Event&) {
        if (auto recorder = self.lock()) recorder->onRecord();
    });
    child(names::kPlayToggle).on(EventType::Click, "onPlay", [self](const Event&) {
        if (auto recorder = self.lock()) recorder->onPlay();
    });
    hidePlayUI();
    init();
    showMicrophoneNote();
}

void Recorder::halt() {
    if (recMode_) {
        recMode_ = false;
        ++micAttachment_;
        if (mic_) platform_.detachMic();
        guarded([this] {
            child(names::kRecordLook).stopAt(names::kIdleLook);
            child(names::kRecordMessage).stopAt(names::kMessageRest);
        });
    }
    if (playMode_) guarded([this] { onSC(); });
    // The next opening discards the takes anyway: their memory is given back now rather than
    // held while the learner is elsewhere.
    soundBytes_.clear();
    soundO_.take.clear();
    soundO_.readPosition = 0;
}

}  // namespace recorder
