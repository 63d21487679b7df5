// The capture: the microphone's settings, attaching and detaching its receiver, appending its
// blocks to the capture buffer, and moving a finished take into the playback buffer.
#include "recorder/names.h"
#include "recorder/recorder.h"

namespace recorder {

void Recorder::init() {
    // Silence level 0: quiet input never pauses the capture. Gain 50 leaves the signal as it
    // is; 44 kHz is 44,100 samples a second, the rate the playback plays at.
    if (mic_) platform_.setMicSettings({0, 50, 44});
}

void Recorder::startRecord() {
    if (!mic_) return;
    const std::uint64_t attachment = ++micAttachment_;
    const std::weak_ptr<Recorder> self = weak_from_this();
    platform_.attachMic(
        [self, attachment](std::span<const float> block) {
            if (auto recorder = self.lock(); recorder && recorder->micAttachment_ == attachment)
                recorder->micSampleDataHandler(block);
        },
        [self, attachment] {
            if (auto recorder = self.lock(); recorder && recorder->micAttachment_ == attachment) recorder->micLost();
        });
}

bool Recorder::stopRecord() {
    if (!mic_) return false;
    ++micAttachment_;
    platform_.detachMic();
    // Only a take full by itself can end while the old take plays (the record toggle is
    // hidden then): that playback ends as at the end of its take, since its take goes now.
    if (playMode_) onSC();
    // The capture buffer's chunks become the playback buffer's, whatever the old take was:
    // the take is never held twice.
    soundO_.take.takeOver(soundBytes_);
    soundO_.readPosition = 0;
    return true;
}

void Recorder::micSampleDataHandler(std::span<const float> block) {
    if (soundBytes_.append(block) == block.size()) return;
    // Full: at the longest take, or out of memory for the next chunk. The recording stops as
    // if the learner had stopped it, keeping every sample it holds.
    guarded([this] { endRecording(); });
}

void Recorder::endRecording() {
    recMode_ = false;
    child(names::kRecordLook).stopAt(names::kIdleLook);
    child(names::kRecordMessage).stopAt(names::kMessageRest);
    if (stopRecord()) showPlayUI();
}

void Recorder::micLost() {
    // The platform has already detached the receiver. What was captured is the take, as at a
    // stop; from now on this opening has no microphone.
    guarded([this] { endRecording(); });
    mic_ = false;
    guarded([this] { showMicrophoneNote(); });
}

}  // namespace recorder
