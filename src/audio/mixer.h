// The audio thread's side of the sound output: timeline voices and on-demand channels summed into
// stereo float frames at the mixing rate, scaled by the global volume. Pure computation with no
// device in it: whoever owns the device calls render(); everything else arrives as commands.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "audio/mixer_messages.h"
#include "audio/spsc_ring.h"

namespace audio {

class Mixer {
public:
    static constexpr std::size_t kMaxVoices = 32;   // timeline voices, fading ones included
    static constexpr std::size_t kMaxChannels = 8;  // on-demand channels
    // 4.4 ms: a halted track is silent within 5 ms, yet the fade is long enough that a start,
    // stop or jump does not click.
    static constexpr std::uint32_t kFadeFrames = 192;

    Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Audio thread: applies the commands that have arrived, then writes `frames` interleaved
    // stereo frames. Wait-free and allocation-free.
    void render(float* stereoOut, std::size_t frames);

    // Logic thread.
    bool post(const MixerCommand& command);  // false while the command queue is full
    bool takeNotice(MixerNotice& notice);
    std::uint64_t clock() const { return clock_.load(std::memory_order_acquire); }  // frames rendered

private:
    static constexpr std::size_t kChunkFrames = 1024;

    struct Voice {
        std::uint32_t id = 0;
        const SoundData* sound = nullptr;
        std::int64_t position = 0;
        std::uint32_t fadeIn = 0;   // frames of fade-in done
        std::uint32_t fadeOut = 0;  // frames of fade-out left, while stopping
        bool active = false;
        bool stopping = false;
        bool noticePending = false;
    };
    struct Channel {
        std::uint32_t id = 0;
        SpscRing<float>* frames = nullptr;
        std::uint32_t fadeOut = 0;
        bool active = false;
        bool closed = false;
        bool stopping = false;
        bool noticePending = false;
    };

    void apply(const MixerCommand& command);
    void renderChunk(float* out, std::size_t frames);
    void applyVolume(float* out, std::size_t samples) const;
    void mixVoice(Voice& voice, float* out, std::size_t frames);
    void mixSteady(Voice& voice, float* out, std::size_t frames);
    void mixChannel(Channel& channel, float* out, std::size_t frames);
    void publishNotices();

    SpscRing<MixerCommand> commands_;
    SpscRing<MixerNotice> notices_;
    std::array<Voice, kMaxVoices> voices_{};
    std::array<Channel, kMaxChannels> channels_{};
    std::array<float, 2 * kChunkFrames> scratch_{};
    float volume_ = 1;
    std::atomic<std::uint64_t> clock_{0};
};

}  // namespace audio
