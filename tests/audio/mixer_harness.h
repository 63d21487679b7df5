// Helpers for driving the sound engine on plain buffers, with no device: sounds whose samples
// tell where in them the mixer reads, and rendering into vectors.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "audio/audio_engine.h"

namespace audio::testing {

constexpr std::int64_t kSawPeriod = 32768;

// Sample i is (i mod 32768) - 16384: a rendered value at volume 1 names the frame it came from,
// modulo the period.
inline SoundData sawtooth(std::size_t frames) {
    SoundData sound;
    sound.channels = 1;
    sound.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        sound.samples[i] =
            static_cast<std::int16_t>(static_cast<std::int64_t>(i) % kSawPeriod - kSawPeriod / 2);
    }
    return sound;
}

inline SoundData constant(std::size_t frames, std::int16_t value, int channels = 1) {
    SoundData sound;
    sound.channels = channels;
    sound.samples.assign(frames * static_cast<std::size_t>(channels), value);
    return sound;
}

// The frame of a sawtooth that gave `value`, modulo the period.
inline std::int64_t sawFrame(float value) {
    return std::llround(static_cast<double>(value) * 32768.0) + kSawPeriod / 2;
}

// `frame` brought to the representative nearest `near`.
inline std::int64_t unwrapNear(std::int64_t frame, std::int64_t near) {
    std::int64_t offset = (frame - near) % kSawPeriod;
    if (offset < -kSawPeriod / 2) offset += kSawPeriod;
    if (offset >= kSawPeriod / 2) offset -= kSawPeriod;
    return near + offset;
}

inline std::vector<float> render(AudioEngine& engine, std::size_t frames) {
    std::vector<float> out(2 * frames);
    engine.mixer().render(out.data(), frames);
    return out;
}

inline stage::ClipId clip(std::uint32_t index) { return stage::ClipId{index, 1}; }

inline double seconds(std::int64_t frames) { return static_cast<double>(frames) / kMixRate; }

}  // namespace audio::testing
