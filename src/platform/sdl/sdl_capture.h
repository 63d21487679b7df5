// The default capture device, opened only while the course listens: float mono samples at the
// asked rate, handed by SDL's capture thread to a sink that must only store them.
#pragma once

#include <SDL.h>

#include <functional>
#include <span>

namespace sdl {

class SdlCapture {
public:
    // Called on the capture thread; it must neither block nor allocate.
    using Sink = std::function<void(std::span<const float> samples)>;

    explicit SdlCapture(Sink sink) : sink_(std::move(sink)) {}
    ~SdlCapture() { close(); }
    SdlCapture(const SdlCapture&) = delete;
    SdlCapture& operator=(const SdlCapture&) = delete;

    // Whether the system offers a capture device (SDL may not know until one is opened).
    static bool available();
    // SDL converts whatever the device captures to `rate`; false when no device opens.
    bool open(int rate);
    void close();
    bool isOpen() const { return device_ != 0; }
    // The open device's SDL id (0 when closed), which SDL names when the device goes away.
    SDL_AudioDeviceID device() const { return device_; }
    int rate() const { return rate_; }

private:
    static void SDLCALL onCaptured(void* self, Uint8* stream, int length);

    Sink sink_;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 0;
};

}  // namespace sdl
