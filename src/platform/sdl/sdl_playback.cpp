// Opening the playback device, and SDL's audio with it.
#include "platform/sdl/sdl_playback.h"

#include <string>
#include <string_view>

namespace sdl {

SdlPlayback::SdlPlayback(int rate, Renderer renderer) : renderer_(std::move(renderer)) {
    audioInit_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!audioInit_) {
        problem_ = std::string("no sound: ") + SDL_GetError();
        return;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // The dummy driver is asked for by name, to run without sound: nothing to say about it.
    if (!driver || std::string_view(driver) == "dummy") return;
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlPlayback::onPlayback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, 0);
    } else {
        problem_ = std::string("no sound: the sound device cannot be opened: ") + SDL_GetError();
    }
}

void SdlPlayback::lost() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    problem_ = "no sound: the sound device was removed";
}

SdlPlayback::~SdlPlayback() {
    // Returns once the callback has finished for good.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL SdlPlayback::onPlayback(void* self, Uint8* stream, int length) {
    static_cast<SdlPlayback*>(self)->renderer_(reinterpret_cast<float*>(stream),
                                               static_cast<std::size_t>(length) / (2 * sizeof(float)));
}

}  // namespace sdl
