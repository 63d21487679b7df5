// Requests to feeders, frames into rings, and the completion notices.
#include "audio/output_channels.h"

#include <algorithm>
#include <utility>

namespace audio {

namespace {

// Twice a block: a whole block always fits once the waiting frames are below the low water.
constexpr std::size_t kRingFrames = 2 * OutputChannels::kBlockFrames;

}  // namespace

platform::ChannelId OutputChannels::start(platform::SoundFeeder feeder, platform::SoundCompletion done) {
    const platform::ChannelId id = nextId_++;
    Channel& channel = channels_[id];
    channel.feeder = std::move(feeder);
    channel.done = std::move(done);
    if (open_ < Mixer::kMaxChannels) open(id, channel);
    return id;
}

void OutputChannels::stop(platform::ChannelId id) {
    const auto found = channels_.find(id);
    if (found == channels_.end() || found->second.state == State::Stopped) return;
    if (found->second.state == State::Waiting) {
        channels_.erase(found);
        return;
    }
    send(MixerCommand::Kind::StopChannel, id);
    found->second.state = State::Stopped;
    found->second.feeder = nullptr;
    found->second.done = nullptr;
    found->second.overflow.clear();
}

void OutputChannels::feed() {
    ids_.clear();
    for (const auto& [id, channel] : channels_) ids_.push_back(id);
    for (const platform::ChannelId id : ids_) {
        auto found = channels_.find(id);
        if (found == channels_.end()) continue;
        if (found->second.state == State::Waiting) {
            if (open_ >= Mixer::kMaxChannels) continue;
            open(id, found->second);
        }
        Channel& channel = found->second;
        if (channel.state != State::Feeding && channel.state != State::Closing) continue;
        pass(id, channel);
        const std::size_t waiting = (channel.frames->size() + channel.overflow.size()) / 2;
        if (channel.state == State::Feeding && waiting < kLowWaterFrames) request(id);
    }
}

void OutputChannels::channelReleased(platform::ChannelId id) {
    const auto found = channels_.find(id);
    if (found == channels_.end()) return;
    // A channel stopped by hand dropped its completion when it was stopped.
    platform::SoundCompletion done = std::move(found->second.done);
    channels_.erase(found);
    --open_;
    if (done) done();
}

void OutputChannels::open(platform::ChannelId id, Channel& channel) {
    channel.frames = std::make_unique<SpscRing<float>>(2 * kRingFrames);
    channel.state = State::Feeding;
    ++open_;
    send(MixerCommand::Kind::OpenChannel, id, channel.frames.get());
}

// The feeder may stop or start channels while it answers, so it is called from a local copy and
// the channel is looked up again afterwards.
void OutputChannels::request(platform::ChannelId id) {
    platform::SoundFeeder feeder = channels_.at(id).feeder;
    block_.clear();
    platform::SoundRequest request;
    request.maxFrames = kBlockFrames;
    request.write = [this](float left, float right) {
        block_.push_back(left);
        block_.push_back(right);
    };
    feeder(request);

    const auto found = channels_.find(id);
    if (found == channels_.end() || found->second.state != State::Feeding) return;
    Channel& channel = found->second;
    channel.overflow.insert(channel.overflow.end(), block_.begin(), block_.end());
    if (block_.size() / 2 < kBlockFrames) channel.state = State::Closing;
    pass(id, channel);
}

// Moves whole frames from the overflow into the ring; closes the channel once an answer was
// short and everything given is in the ring.
void OutputChannels::pass(platform::ChannelId id, Channel& channel) {
    const std::size_t room = channel.frames->freeSpace() & ~std::size_t{1};
    const std::size_t moved = channel.frames->push(
        std::span<const float>(channel.overflow.data(), std::min(room, channel.overflow.size())));
    channel.overflow.erase(channel.overflow.begin(),
                           channel.overflow.begin() + static_cast<std::ptrdiff_t>(moved));
    if (channel.state == State::Closing && channel.overflow.empty()) {
        channel.state = State::Closed;
        send(MixerCommand::Kind::CloseChannel, id);
    }
}

void OutputChannels::send(MixerCommand::Kind kind, platform::ChannelId id, SpscRing<float>* frames) {
    MixerCommand command;
    command.kind = kind;
    command.id = id;
    command.frames = frames;
    port_.send(command);
}

}  // namespace audio
