// The default playback device at a fixed rate in float stereo. SDL's audio thread asks the
// renderer for every block; with no device, or under the dummy driver (which paces its
// callback in whole milliseconds), nothing is opened and the owner keeps time itself.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <string>

namespace sdl {

class SdlPlayback {
public:
    // Fills `frames` stereo frames (left, right interleaved) on the audio thread; it must
    // neither block nor allocate.
    using Renderer = std::function<void(float* samples, std::size_t frames)>;

    SdlPlayback(int rate, Renderer renderer);
    ~SdlPlayback();
    SdlPlayback(const SdlPlayback&) = delete;
    SdlPlayback& operator=(const SdlPlayback&) = delete;

    // Whether SDL's audio started at all; capture needs it too.
    bool audioStarted() const { return audioInit_; }
    // Whether a device plays what the renderer gives.
    bool playing() const { return device_ != 0; }
    SDL_AudioDeviceID device() const { return device_; }
    // The device went away (unplugged, or its server ended): it is closed, and playing()
    // turns false so that the owner keeps time itself.
    void lost();
    // Why no device plays, in plain words, when SDL's audio or the device failed; "" when one
    // plays or the dummy driver was asked for.
    const std::string& problem() const { return problem_; }

private:
    static void SDLCALL onPlayback(void* self, Uint8* stream, int length);

    Renderer renderer_;
    bool audioInit_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::string problem_;
};

}  // namespace sdl
