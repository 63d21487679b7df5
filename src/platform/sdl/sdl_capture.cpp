// Opening and closing the capture device; its callback only hands the samples on.
#include "platform/sdl/sdl_capture.h"

#include <span>

namespace sdl {

bool SdlCapture::available() {
    // -1 means SDL cannot list the devices, not that there is none.
    return SDL_WasInit(SDL_INIT_AUDIO) != 0 && SDL_GetNumAudioDevices(1) != 0;
}

bool SdlCapture::open(int rate) {
    close();
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &SdlCapture::onCaptured;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, 0);
    if (device_ == 0) return false;
    rate_ = rate;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlCapture::close() {
    if (device_ == 0) return;
    // Returns once the callback has finished for good.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    rate_ = 0;
}

void SDLCALL SdlCapture::onCaptured(void* self, Uint8* stream, int length) {
    const auto* samples = reinterpret_cast<const float*>(stream);
    static_cast<SdlCapture*>(self)->sink_(std::span<const float>(samples, static_cast<std::size_t>(length) / sizeof(float)));
}

}  // namespace sdl
