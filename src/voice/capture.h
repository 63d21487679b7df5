// One take from the microphone: the settings takes are captured with, attaching and detaching
// the receiver, and the bounded buffer its blocks go into. The holder is told when the take is
// full and when the microphone went away; what either means for the learner is the holder's to
// say.
#pragma once

#include <cstddef>
#include <functional>
#include <span>

#include "platform/platform.h"
#include "voice/attachments.h"
#include "voice/take_buffer.h"

namespace voice {

// A take's rate: that of the output it is played on, so that each sample plays as one frame.
inline constexpr double kSamplesPerSecond = 44100;
// Silence level 0: quiet input never pauses the capture. Gain 50 leaves the signal as it is.
// The device's rate is given in whole kHz: 44 stands for 44,100 samples a second.
inline constexpr platform::MicSettings kMicSettings{0, 50, static_cast<int>(kSamplesPerSecond / 1000)};

class Capture {
public:
    struct Notices {
        // The take holds no more: its longest is reached, or there is no memory for the next
        // chunk. The microphone stays attached until detach().
        std::function<void()> full;
        // The device let go of the microphone itself (unplugged, taken by the system).
        std::function<void()> lost;
    };

    // A take holds at most `mostSamples`. The device is the holder's and outlives it.
    Capture(platform::SoundPort& device, std::size_t mostSamples) : device_(device), take_(mostSamples) {}
    // The device's closures point at this capture.
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    // Gives the device the settings every take is captured with.
    void writeSettings() { device_.setMicSettings(kMicSettings); }
    // Starts a fresh take: the device's blocks go into take() from now on. A notice is given on
    // the logic thread, from within the device's call, and never after detach() or the
    // capture's end; the holder outlives each of them.
    void attach(Notices notices);
    // Lets go of the microphone. The device is told even when it let go by itself.
    void detach();
    bool attached() const { return attached_; }

    // The take so far, or the last one.
    TakeBuffer& take() { return take_; }

private:
    void received(std::span<const float> block);
    void lost();

    platform::SoundPort& device_;
    Attachments attachments_;
    TakeBuffer take_;
    Notices notices_;
    bool attached_ = false;
};

}  // namespace voice
