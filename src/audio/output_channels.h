// The sound output fed on demand, on the logic thread. Each channel's feeder is asked for blocks
// of up to 8192 frames whenever the frames waiting for the mixer run low; the frames go to the
// mixer through the channel's ring. After a short answer the channel is closed, and once the
// mixer reports that the last given frame has played the completion notice is given. A channel
// stopped by hand is silenced and gives no notice.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "audio/mixer_port.h"
#include "platform/platform.h"

namespace audio {

class OutputChannels {
public:
    static constexpr std::size_t kBlockFrames = 8192;
    // A request goes out when fewer frames than this wait to be played: 186 ms, so a logic
    // thread that stalls for a while still leaves the mixer something to play.
    static constexpr std::size_t kLowWaterFrames = 8192;

    explicit OutputChannels(MixerPort& port) : port_(port) {}

    // The first request comes with the next feed(), never inside start.
    platform::ChannelId start(platform::SoundFeeder feeder, platform::SoundCompletion done);
    void stop(platform::ChannelId channel);
    // Asks the feeders that run low for their next block and passes frames on to the mixer.
    void feed();
    // The mixer has let go of the channel; gives the completion notice unless it was stopped.
    void channelReleased(platform::ChannelId channel);
    // No channel is fed, plays, or waits for the mixer to let it go.
    bool idle() const { return channels_.empty(); }

private:
    enum class State {
        Waiting,  // all mixer channels are taken; it opens when one is released
        Feeding,
        Closing,  // answered short; some frames still wait to enter the ring
        Closed,   // every frame is in the ring and the mixer knows no more will come
        Stopped,  // stopped by hand; the mixer still holds the ring until it reports release
    };
    struct Channel {
        platform::SoundFeeder feeder;
        platform::SoundCompletion done;
        std::unique_ptr<SpscRing<float>> frames;
        std::vector<float> overflow;  // frames given beyond what the ring could take yet
        State state = State::Waiting;
    };

    void open(platform::ChannelId id, Channel& channel);
    void request(platform::ChannelId id);
    void pass(platform::ChannelId id, Channel& channel);
    void send(MixerCommand::Kind kind, platform::ChannelId id, SpscRing<float>* frames = nullptr);

    MixerPort& port_;
    std::map<platform::ChannelId, Channel> channels_;  // in order of starting
    std::size_t open_ = 0;                             // channels the mixer holds
    platform::ChannelId nextId_ = 1;
    std::vector<platform::ChannelId> ids_;  // feed()'s worklist; feeders may start and stop channels
    std::vector<float> block_;              // the answer being written
};

}  // namespace audio
