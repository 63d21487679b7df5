// The voice recorder's state and operations, held for the panel `Recordd` and created afresh
// by every opening: the capture buffer, the playback buffer with its read position, the
// sound fed on demand and its channel, the microphone, and the two modes. Microphone blocks,
// output requests, completion and loss notices arrive on the logic thread like taps.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "platform/platform.h"
#include "recorder/take_buffer.h"
#include "stage/stage.h"

namespace recorder {

// The longest take: three minutes at 44,100 samples a second (31.8 MB). Reaching it stops the
// recording as the learner's own stop would, and the take is kept.
inline constexpr std::size_t kMaxTakeSamples = 180 * 44100;
// Samples handed to the output in one request at most.
inline constexpr std::size_t kMaxRequestFrames = 8192;

// The playback buffer: the last finished take, and where the next playback goes on reading
// (counted in samples, 4 bytes each).
struct PlaybackBuffer {
    TakeBuffer take{kMaxTakeSamples};
    std::size_t readPosition = 0;
};

class Recorder : public std::enable_shared_from_this<Recorder> {
public:
    explicit Recorder(platform::Platform& platform) : platform_(platform) {}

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
    void init();
    void startRecord();
    // Returns whether a take was moved into the playback buffer (none without a microphone).
    bool stopRecord();
    void micSampleDataHandler(std::span<const float> block);
    void playSound();
    void stopSound();
    void onSC();
    void playbackSampleHandler(platform::SoundRequest& request);
    void showPlayUI();
    void hidePlayUI();

    // The record toggle's stop, also taken by itself when the take is full.
    void endRecording();
    // The microphone went away during a recording.
    void micLost();
    void showMicrophoneNote();
    // Runs `work` as a handler would: a missing clip abandons the rest of it.
    template <class Work>
    void guarded(Work&& work) {
        panel_.stage().guarded(std::forward<Work>(work));
    }
    stage::ClipRef child(std::string_view name) const { return panel_.child(name); }

    platform::Platform& platform_;
    stage::ClipRef panel_;

    TakeBuffer soundBytes_{kMaxTakeSamples};  // the capture buffer
    PlaybackBuffer soundO_;
    // `sound`: the on-demand sound, known by the number of its feeder's attachment. Every
    // start and stop makes a new number, so a request or a completion notice that belongs to
    // an ended playback finds its number out of date and does nothing.
    std::uint64_t sound_ = 0;
    // The same for the microphone's receiver and its loss notice.
    std::uint64_t micAttachment_ = 0;
    std::optional<platform::ChannelId> ch_;
    bool mic_ = false;  // the device's default microphone is there
    bool recMode_ = false;
    bool playMode_ = false;
};

}  // namespace recorder
