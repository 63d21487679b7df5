// One take played on the output fed on demand: each sample as one frame, the same on the left
// and the right; starting, stopping, where the feed got to, and the end of the take.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/platform.h"
#include "voice/attachments.h"

namespace voice {

// Frames handed to the output in one request at most.
inline constexpr std::size_t kMostRequestFrames = 8192;

// What a playback reads: the samples from `from` on, at most `most`, as they lie in one run of
// memory; at least one sample while any is left, empty at the take's end.
using TakeRuns = std::function<std::span<const float>(std::size_t from, std::size_t most)>;
// The runs of samples held in one vector, kept while the playback reads them.
TakeRuns runsOf(std::shared_ptr<const std::vector<float>> samples);

class Playback {
public:
    // The device is the holder's and outlives it.
    explicit Playback(platform::SoundPort& device) : device_(device) {}
    // The device's closures point at this playback.
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    // Plays `take` from position() on, stopping a sound already playing. `ended` (which may be
    // empty) is told once when the take has played to its end, never after stop(); the sound is
    // still this playback's while it is told, so that a stop() from within it tells the device
    // as any other stop does. The holder outlives each notice.
    void start(TakeRuns take, std::function<void()> ended);
    // Stops the sound. position() stays where the feed stopped, so that the next start goes on
    // from there.
    void stop();
    void rewind() { position_ = 0; }
    std::size_t position() const { return position_; }
    bool playing() const { return channel_.has_value(); }

private:
    void feed(platform::SoundRequest& request);
    // The ticket is a copy: the device may drop the closure that holds it while the holder is told.
    void finished(Attachments::Ticket ticket);

    platform::SoundPort& device_;
    Attachments attachments_;
    TakeRuns take_;
    std::function<void()> ended_;
    std::size_t position_ = 0;
    std::optional<platform::ChannelId> channel_;
};

}  // namespace voice
