// The recording platform: each call becomes one JSON object in the log.
#include "platform/headless/headless_platform.h"

#include <utility>

#include "platform/headless/json.h"

namespace platform {

void HeadlessPlatform::record(std::string call, std::string arguments) {
    std::string entry = "{\"call\":" + json::quote(call);
    if (!arguments.empty()) entry += "," + arguments;
    calls_.push_back(entry + "}");
}

std::vector<std::string> HeadlessPlatform::takeCalls() { return std::exchange(calls_, {}); }

void HeadlessPlatform::keepScreenAwake() { record("keepAwake"); }

void HeadlessPlatform::setAlign(Align) { record("align", "\"value\":\"topLeft\""); }

void HeadlessPlatform::setScaleMode(ScaleMode) { record("scale", "\"value\":\"exactFit\""); }

void HeadlessPlatform::enterInteractiveFullScreen() { record("fullScreen", "\"interactive\":true"); }

void HeadlessPlatform::keyDefaultCancelled(std::string_view key) {
    record("keyCancelled", "\"key\":" + json::quote(key));
}

void HeadlessPlatform::openURL(std::string_view url, std::string_view window) {
    record("openURL", "\"url\":" + json::quote(url) + ",\"window\":" + json::quote(window));
}

void HeadlessPlatform::exit(int code) {
    record("exit", "\"code\":" + std::to_string(code));
    if (!exitCode_) exitCode_ = code;
}

void HeadlessPlatform::runInBackground(BackgroundJob job) {
    record("background");
    background_.post(std::move(job));
}

std::size_t HeadlessPlatform::finishBackgroundWork() {
    background_.waitForAll();
    return background_.deliverFinished();
}

void HeadlessPlatform::setVolume(double factor) {
    volume_ = factor;
    record("volume", "\"value\":" + json::number(factor));
}

MicPermission HeadlessPlatform::micPermission() {
    return micState_ == MicState::Denied ? MicPermission::Denied : MicPermission::Granted;
}

void HeadlessPlatform::requestMicPermission() { record("micRequest"); }

bool HeadlessPlatform::hasMicrophone() { return micState_ != MicState::None; }

void HeadlessPlatform::setMicSettings(const MicSettings& settings) {
    record("micSettings", "\"silence\":" + json::number(settings.silenceLevel) +
                              ",\"gain\":" + json::number(settings.gain) +
                              ",\"rate\":" + std::to_string(settings.rateKhz));
}

void HeadlessPlatform::attachMic(MicReceiver receiver, MicLost lost) {
    receiver_ = std::move(receiver);
    lost_ = std::move(lost);
    record("micAttach");
}

void HeadlessPlatform::detachMic() {
    receiver_ = nullptr;
    lost_ = nullptr;
    record("micDetach");
}

bool HeadlessPlatform::deliverMicBlock(const std::vector<float>& samples) {
    if (!receiver_ || micState_ == MicState::None) return false;
    const MicReceiver receiver = receiver_;  // the receiver may detach itself
    receiver(samples);
    return true;
}

bool HeadlessPlatform::loseMicrophone() {
    micState_ = MicState::None;
    if (!receiver_) return false;
    receiver_ = nullptr;
    const MicLost lost = std::exchange(lost_, nullptr);
    if (lost) lost();
    return true;
}

ChannelId HeadlessPlatform::startSound(SoundFeeder feeder, SoundCompletion done) {
    feeder_ = std::move(feeder);
    done_ = std::move(done);
    channel_ = nextChannel_++;
    record("soundStart");
    return channel_;
}

void HeadlessPlatform::stopSound(ChannelId channel) {
    record("soundStop");
    if (channel != channel_) return;  // that sound has already ended
    feeder_ = nullptr;
    done_ = nullptr;
}

std::optional<OutputBlock> HeadlessPlatform::pullOutput() {
    if (!feeder_) return std::nullopt;
    OutputBlock block;
    SoundRequest request;
    request.write = [&block, &request](float left, float) {
        if (block.frames >= request.maxFrames) return;  // an output plays no more than it asked for
        if (!block.firstLeft) block.firstLeft = left;
        block.lastLeft = left;
        ++block.frames;
    };
    const SoundFeeder feeder = feeder_;
    feeder(request);
    if (block.frames < request.maxFrames && feeder_) {
        // Everything given has played: the sound ends and says so.
        const SoundCompletion done = std::exchange(done_, nullptr);
        feeder_ = nullptr;
        if (done) done();
    }
    return block;
}

}  // namespace platform
