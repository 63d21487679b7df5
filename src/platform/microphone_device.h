// A stand-in for the device that gives the course a granted microphone and a sound output and
// nothing else: the screen, the lifecycle, the links, the exit and the volume do nothing, and
// work handed off the logic thread runs at once, its result with it.
// Tests and benchmarks that hold on to what the course hands the microphone and the output
// derive from it and say only how they keep the receiver and the feeder.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace platform {

class MicrophoneDevice : public Platform {
public:
    void keepScreenAwake() override {}
    void setAlign(Align) override {}
    void setScaleMode(ScaleMode) override {}
    void enterInteractiveFullScreen() override {}
    void keyDefaultCancelled(std::string_view) override {}
    void openURL(std::string_view, std::string_view) override {}
    void exit(int) override {}
    void runInBackground(BackgroundJob job) override {
        if (const LogicNotice result = job()) result();
    }
    void setVolume(double) override {}
    MicPermission micPermission() override { return MicPermission::Granted; }
    void requestMicPermission() override {}
    bool hasMicrophone() override { return true; }
    void setMicSettings(const MicSettings&) override {}
};

}  // namespace platform
