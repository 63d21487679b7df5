// Starting and stopping the take's sound, answering the output's requests from the take, and
// the take's end.
#include "voice/playback.h"

#include <algorithm>
#include <utility>

namespace voice {

TakeRuns runsOf(std::shared_ptr<const std::vector<float>> samples) {
    return [samples = std::move(samples)](std::size_t from, std::size_t most) -> std::span<const float> {
        if (from >= samples->size()) return {};
        return std::span(*samples).subspan(from, std::min(most, samples->size() - from));
    };
}

void Playback::start(TakeRuns take, std::function<void()> ended) {
    stop();
    take_ = std::move(take);
    ended_ = std::move(ended);
    const Attachments::Ticket ticket = attachments_.next();
    // `this` is safe behind the ticket: it stops being current when the playback ends.
    channel_ = device_.startSound(
        [this, ticket](platform::SoundRequest& request) {
            if (ticket.current()) feed(request);
        },
        [this, ticket] {
            if (ticket.current()) finished(ticket);
        });
}

void Playback::stop() {
    attachments_.end();
    if (channel_) device_.stopSound(*channel_);
    channel_.reset();
    take_ = nullptr;
    ended_ = nullptr;
}

void Playback::feed(platform::SoundRequest& request) {
    // An answer shorter than asked, or empty, ends the sound once it has played.
    const std::size_t most = std::min(request.maxFrames, kMostRequestFrames);
    std::size_t given = 0;
    while (given < most) {
        const std::span<const float> run = take_(position_, most - given);
        if (run.empty()) break;
        for (const float sample : run) request.write(sample, sample);
        position_ += run.size();
        given += run.size();
    }
}

void Playback::finished(Attachments::Ticket ticket) {
    const auto ended = ended_;
    if (ended) ended();
    // Unless the holder stopped or started anew within the notice, the device has let go of the
    // sound: nothing of it is left to stop.
    if (!ticket.current()) return;
    attachments_.end();
    channel_.reset();
    take_ = nullptr;
    ended_ = nullptr;
}

}  // namespace voice
