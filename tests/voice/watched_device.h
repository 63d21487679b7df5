// The headless platform as the take path's device, seen through a port that also keeps every
// receiver, loss notice, feeder and completion it was handed, so that a test can call one late
// as a slow device would, and that hears each frame played on both channels.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace voice::testing {

// Samples first, first + 1, first + 2...: each sample tells where it lies in its take.
inline std::vector<float> ramp(std::size_t count, float first) {
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) samples[i] = first + static_cast<float>(i);
    return samples;
}

struct Frame {
    float left;
    float right;
    bool operator==(const Frame&) const = default;
};

class WatchedDevice final : public platform::SoundPort {
public:
    platform::HeadlessPlatform headless;

    std::vector<platform::MicReceiver> receivers;
    std::vector<platform::MicLost> losses;
    std::vector<platform::SoundFeeder> feeders;
    std::vector<platform::SoundCompletion> completions;
    std::vector<Frame> played;  // every frame the feeders wrote, in order

    void setVolume(double factor) override { headless.setVolume(factor); }
    platform::MicPermission micPermission() override { return headless.micPermission(); }
    void requestMicPermission() override { headless.requestMicPermission(); }
    bool hasMicrophone() override { return headless.hasMicrophone(); }
    void setMicSettings(const platform::MicSettings& settings) override { headless.setMicSettings(settings); }
    void attachMic(platform::MicReceiver receiver, platform::MicLost lost) override {
        receivers.push_back(receiver);
        losses.push_back(lost);
        headless.attachMic(std::move(receiver), std::move(lost));
    }
    void detachMic() override { headless.detachMic(); }
    platform::ChannelId startSound(platform::SoundFeeder feeder, platform::SoundCompletion done) override {
        feeders.push_back(feeder);
        completions.push_back(done);
        return headless.startSound(
            [this, feeder](platform::SoundRequest& request) {
                const auto write = request.write;
                request.write = [this, &write](float left, float right) {
                    played.push_back({left, right});
                    write(left, right);
                };
                feeder(request);
            },
            std::move(done));
    }
    void stopSound(platform::ChannelId channel) override { headless.stopSound(channel); }

    // The names of the calls the headless platform recorded since the last asking, joined.
    std::string calls() {
        std::string joined;
        for (const std::string& call : headless.takeCalls()) {
            const std::size_t name = call.find("\"call\":\"") + 8;
            joined += (joined.empty() ? "" : " ") + call.substr(name, call.find('"', name) - name);
        }
        return joined;
    }
};

}  // namespace voice::testing
