// The voice recorder's state and operations, held for the panel `Recordd` and created afresh
// by every opening: the capture of the take being recorded, the last finished take and its
// playback, whether the device has a microphone, and the two modes. Microphone blocks, output
// requests, completion and loss notices arrive on the logic thread like taps.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/platform.h"
#include "stage/stage.h"
#include "voice/capture.h"
#include "voice/playback.h"
#include "voice/take_buffer.h"

namespace recorder {

// The longest take: three minutes at 44,100 samples a second (31.8 MB). Reaching it stops the
// recording as the learner's own stop would, and the take is kept.
inline constexpr std::size_t kMaxTakeSamples = 180 * static_cast<std::size_t>(voice::kSamplesPerSecond);

class Recorder : public std::enable_shared_from_this<Recorder> {
public:
    explicit Recorder(platform::Platform& platform)
        : platform_(platform), capture_(platform, kMaxTakeSamples), playback_(platform) {}

    // The open action of `panel`'s open frame, once it stands: wires the toggles, starts a fresh
    // recorder with no take, and hides the play control.
    void open(stage::ClipRef panel);
    // Closing or reopening the panel: a running capture is detached, a running playback is
    // stopped and the toggles go back to their idle looks, so that nothing records or plays
    // for a panel that is gone; both takes are dropped, as the next opening would drop them.
    void halt();

    // The record and play toggles.
    void onRecord();
    void onPlay();

private:
    void startCapture();
    // Returns whether a take was moved into the last take (none without a microphone).
    bool finishCapture();
    void startPlayback();
    void stopPlayback();
    // The playback is over: the take played to its end, or it goes. The take rewinds and the
    // toggles go back to recording.
    void endPlayback();
    void showPlayControl();
    void hidePlayControl();

    // The record toggle's stop, also taken by itself when the take is full.
    void endRecording();
    // The microphone went away during a recording.
    void microphoneLost();
    void showMicrophoneNote();
    // Runs `work` as a handler would: a missing clip abandons the rest of it.
    template <class Work>
    void guarded(Work&& work) {
        panel_.stage().guarded(std::forward<Work>(work));
    }
    stage::ClipRef child(std::string_view name) const { return panel_.child(name); }

    platform::Platform& platform_;
    stage::ClipRef panel_;

    voice::Capture capture_;  // the microphone and the take being recorded
    // The last finished take, which the playback plays; it goes on from where the previous
    // playback stopped.
    voice::TakeBuffer lastTake_{kMaxTakeSamples};
    voice::Playback playback_;
    bool hasMicrophone_ = false;  // the device's default microphone is there
    bool recording_ = false;
    bool playing_ = false;
};

}  // namespace recorder
