// A device for the recorder's benchmarks: it keeps the microphone receiver, the feeder and the
// completion the course gives it, so that a benchmark can call them as the real device does,
// and does nothing else.
#pragma once

#include "platform/microphone_device.h"

namespace bench {

class DeviceStandIn final : public platform::MicrophoneDevice {
public:
    void attachMic(platform::MicReceiver receiver, platform::MicLost) override { receiver_ = std::move(receiver); }
    void detachMic() override { receiver_ = nullptr; }
    platform::ChannelId startSound(platform::SoundFeeder feeder, platform::SoundCompletion done) override {
        feeder_ = std::move(feeder);
        done_ = std::move(done);
        return ++channel_;
    }
    void stopSound(platform::ChannelId) override { feeder_ = nullptr; }

    platform::MicReceiver receiver_;
    platform::SoundFeeder feeder_;
    platform::SoundCompletion done_;
    platform::ChannelId channel_ = 0;
};

}  // namespace bench
