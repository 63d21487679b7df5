// Opening the playback device (or the silent clock), the microphone's life and the pump.
#include "audio/sdl_audio_device.h"

#include <filesystem>
#include <string_view>

namespace audio {

AudioDevice::AudioDevice(std::size_t soundBudgetBytes) : engine_(soundBudgetBytes), capture_(mic_.ring()) {
    audioInit_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    const char* driver = audioInit_ ? SDL_GetCurrentAudioDriver() : nullptr;
    // The dummy driver paces its callback in whole milliseconds; the silent clock keeps time.
    if (audioInit_ && driver && std::string_view(driver) != "dummy") {
        SDL_AudioSpec wanted{};
        wanted.freq = kMixRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 2;
        wanted.samples = 1024;
        wanted.callback = &AudioDevice::onPlayback;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        // No changes allowed: SDL converts to whatever the hardware takes.
        playback_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    }
    if (playback_ != 0) {
        SDL_PauseAudioDevice(playback_, 0);
    } else {
        silentClock_ = std::make_unique<SilentClock>(engine_.mixer());
    }
}

AudioDevice::~AudioDevice() {
    capture_.close();
    if (playback_ != 0) SDL_CloseAudioDevice(playback_);
    silentClock_.reset();
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::addSounds(const content::Package& package) {
    for (const auto& [name, asset] : package.sounds) {
        const std::filesystem::path file = asset.file.is_absolute() ? asset.file : package.folder / asset.file;
        // Narration not yet built is silence, not a fault.
        if (asset.narration && (asset.file.empty() || !std::filesystem::exists(file))) {
            engine_.sounds().add(name, SoundData{});
            continue;
        }
        engine_.sounds().add(name, file);
    }
}

void AudioDevice::pump() {
    engine_.pump();
    mic_.pump();
}

void AudioDevice::setMicSettings(const platform::MicSettings& settings) {
    mic_.setSettings(settings);
    if (capture_.isOpen() && capture_.rate() != captureRate(settings.rateKhz)) {
        capture_.open(captureRate(settings.rateKhz));
    }
}

void AudioDevice::attachMic(platform::MicReceiver receiver) {
    mic_.attach(std::move(receiver));
    if (!capture_.isOpen() && audioInit_) capture_.open(captureRate(mic_.settings().rateKhz));
}

void AudioDevice::detachMic() {
    capture_.close();
    mic_.detach();
}

void SDLCALL AudioDevice::onPlayback(void* self, Uint8* stream, int length) {
    static_cast<AudioDevice*>(self)->engine_.mixer().render(
        reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / (2 * sizeof(float)));
}

}  // namespace audio
