// The platform with no device: it records every call for tests and the simulator, and lets a
// script set the microphone's state, deliver microphone blocks and pull the sound output.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

// What one pull of the sound output gave: the number of frames and the first and last left
// values (absent when no frame was given).
struct OutputBlock {
    std::size_t frames = 0;
    std::optional<float> firstLeft;
    std::optional<float> lastLeft;
};

enum class MicState { Granted, Denied, None };

class HeadlessPlatform final : public Platform {
public:
    // The folder that stands for the learner's data folder (none by default: nothing is kept).
    void setProfileFolder(std::filesystem::path folder) { profileFolder_ = std::move(folder); }
    std::filesystem::path profileFolder() override { return profileFolder_; }
    // The device means to keep the learner's data but found no folder for it (HOME unset).
    void loseProfileFolder() {
        profileFolder_.clear();
        profileLost_ = true;
    }
    bool keepsLearnerData() override { return profileLost_ || !profileFolder_.empty(); }
    // A fixed wall clock that only the test moves (not a call the run records: it is read, not done).
    void setWallClock(std::int64_t seconds) { wallClock_ = seconds; }
    std::int64_t wallClockSeconds() override { return wallClock_; }

    void keepScreenAwake() override;
    void setAlign(Align align) override;
    void setScaleMode(ScaleMode mode) override;
    void enterInteractiveFullScreen() override;
    void keyDefaultCancelled(std::string_view key) override;
    void openURL(std::string_view url, std::string_view window) override;
    void exit(int code) override;
    void runInBackground(BackgroundJob job) override;
    void setVolume(double factor) override;
    MicPermission micPermission() override;
    void requestMicPermission() override;
    bool hasMicrophone() override;
    void setMicSettings(const MicSettings& settings) override;
    void attachMic(MicReceiver receiver, MicLost lost) override;
    void detachMic() override;
    ChannelId startSound(SoundFeeder feeder, SoundCompletion done) override;
    void stopSound(ChannelId channel) override;

    // The calls since the previous take, oldest first, each a JSON object with "call".
    std::vector<std::string> takeCalls();
    std::optional<int> exitCode() const { return exitCode_; }
    double volume() const { return volume_; }

    void setMicState(MicState state) { micState_ = state; }
    // Delivers one block to the attached receiver; returns false when none is attached.
    bool deliverMicBlock(const std::vector<float>& samples);
    // The microphone goes away, as when it is unplugged: the device has none from now on, and
    // an attached receiver is detached and told. Returns false when none was attached.
    bool loseMicrophone();
    // Asks the playing on-demand sound for its next block. A short answer ends the sound and
    // its completion notice is given before this returns. nullopt when no such sound plays.
    std::optional<OutputBlock> pullOutput();
    bool soundPlaying() const { return feeder_ != nullptr; }
    bool micAttached() const { return receiver_ != nullptr; }
    // Waits for every job handed off the logic thread so far, then gives their results, so
    // that a script sees the same results at the same point whatever the worker's speed.
    // Returns how many results were given.
    std::size_t finishBackgroundWork();
    // Waits for every job handed off so far and keeps their results for the next
    // finishBackgroundWork(): two runs side by side in one process can so take turns.
    void waitForBackgroundWork() { background_.waitForAll(); }

private:
    void record(std::string call, std::string arguments = {});

    std::vector<std::string> calls_;
    std::optional<int> exitCode_;
    double volume_ = 1;
    MicState micState_ = MicState::Granted;
    MicReceiver receiver_;
    MicLost lost_;
    SoundFeeder feeder_;
    SoundCompletion done_;
    ChannelId channel_ = 0;
    ChannelId nextChannel_ = 1;
    std::filesystem::path profileFolder_;
    bool profileLost_ = false;
    std::int64_t wallClock_ = 1'800'000'000;  // a day in January 2027
    // Last: its worker ends before anything its jobs' results would reach.
    BackgroundWork background_;
};

}  // namespace platform
