// Linear interpolation from the file's rate to the mixing rate, then rounding to 16 bits. A
// 13-minute track is converted at every first use, so the loop avoids divisions and calls.
#include "audio/mix_rate_conversion.h"

#include <algorithm>
#include <cstdint>

namespace audio {

namespace {

// Rounds half away from zero, as lround does, without its call.
std::int16_t quantize(float value) {
    const float scaled = std::clamp(value, -1.0f, 1.0f) * 32768.0f;
    const int rounded = static_cast<int>(scaled + (scaled >= 0 ? 0.5f : -0.5f));
    return static_cast<std::int16_t>(std::clamp(rounded, -32768, 32767));
}

// Already at the mixing rate: no interpolation, and 16-bit samples are taken as they are.
SoundData copyAtMixRate(const PcmView& pcm) {
    SoundData sound;
    sound.channels = pcm.channels;
    const std::size_t count = pcm.frames() * static_cast<std::size_t>(pcm.channels);
    sound.samples.resize(count);
    if (pcm.format == PcmFormat::Int16) {
        for (std::size_t i = 0; i < count; ++i) {
            const auto low = std::to_integer<std::uint16_t>(pcm.data[2 * i]);
            const auto high = std::to_integer<std::uint16_t>(pcm.data[2 * i + 1]);
            sound.samples[i] = static_cast<std::int16_t>(low | high << 8);
        }
    } else {
        std::size_t write = 0;
        for (std::size_t frame = 0; frame < pcm.frames(); ++frame) {
            for (int channel = 0; channel < pcm.channels; ++channel)
                sound.samples[write++] = quantize(pcm.sample(frame, channel));
        }
    }
    return sound;
}

}  // namespace

SoundData toMixRate(const PcmView& pcm) {
    SoundData sound;
    sound.channels = pcm.channels;
    const std::uint64_t inFrames = pcm.frames();
    if (inFrames == 0) return sound;
    if (pcm.rate == kMixRate) return copyAtMixRate(pcm);
    const auto rate = static_cast<std::uint64_t>(pcm.rate);
    // Rounded to the nearest frame so the duration holds.
    const std::uint64_t outFrames = (inFrames * kMixRate + rate / 2) / rate;
    sound.samples.resize(outFrames * static_cast<std::uint64_t>(pcm.channels));

    // The source position of each output frame is before + remainder / kMixRate, kept exact in
    // integers so a long sound does not drift.
    std::uint64_t before = 0;
    std::uint64_t remainder = 0;
    constexpr float kStep = 1.0f / kMixRate;
    std::size_t write = 0;
    for (std::uint64_t frame = 0; frame < outFrames; ++frame) {
        const std::uint64_t at = std::min(before, inFrames - 1);
        const std::uint64_t after = std::min(at + 1, inFrames - 1);
        const float weight = static_cast<float>(remainder) * kStep;
        for (int channel = 0; channel < pcm.channels; ++channel) {
            const float a = pcm.sample(at, channel);
            const float b = pcm.sample(after, channel);
            sound.samples[write++] = quantize(a + (b - a) * weight);
        }
        remainder += rate;
        while (remainder >= kMixRate) {
            remainder -= kMixRate;
            ++before;
        }
    }
    return sound;
}

}  // namespace audio
