// The default capture device, opened only while the course listens: float mono samples at the
// asked rate, pushed by SDL's capture thread into a ring and nothing more.
#pragma once

#include <SDL.h>

#include "audio/spsc_ring.h"

namespace audio {

class SdlCapture {
public:
    explicit SdlCapture(SpscRing<float>& ring) : ring_(ring) {}
    ~SdlCapture() { close(); }
    SdlCapture(const SdlCapture&) = delete;
    SdlCapture& operator=(const SdlCapture&) = delete;

    // Whether the system offers a capture device (SDL may not know until one is opened).
    static bool available();
    // SDL converts whatever the device captures to `rate`; false when no device opens.
    bool open(int rate);
    void close();
    bool isOpen() const { return device_ != 0; }
    int rate() const { return rate_; }

private:
    static void SDLCALL onCaptured(void* self, Uint8* stream, int length);

    SpscRing<float>& ring_;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 0;
};

}  // namespace audio
