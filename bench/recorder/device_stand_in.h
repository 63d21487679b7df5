// A device for the recorder's benchmarks: it keeps the microphone receiver, the feeder and the
// completion the course gives it, so that a benchmark can call them as the real device does,
// and does nothing else.
#pragma once

#include "platform/platform.h"

namespace bench {

class DeviceStandIn final : public platform::Platform {
public:
    void keepScreenAwake() override {}
    void setAlign(platform::Align) override {}
    void setScaleMode(platform::ScaleMode) override {}
    void enterInteractiveFullScreen() override {}
    void keyDefaultCancelled(std::string_view) override {}
    void openURL(std::string_view, std::string_view) override {}
    void exit(int) override {}
    void setVolume(double) override {}
    platform::MicPermission micPermission() override { return platform::MicPermission::Granted; }
    void requestMicPermission() override {}
    bool hasMicrophone() override { return true; }
    void setMicSettings(const platform::MicSettings&) override {}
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
