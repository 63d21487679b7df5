// Reading WAV files: 16-bit PCM or 32-bit float, mono or stereo, any rate. Every damaged or
// unsupported file is refused with a SoundError naming the file and the fault.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "audio/sound_data.h"

namespace audio {

enum class PcmFormat { Int16, Float32 };

// The samples of a parsed file, still in its bytes, at its own rate.
struct PcmView {
    PcmFormat format = PcmFormat::Int16;
    int channels = 1;
    int rate = kMixRate;
    std::span<const std::byte> data;  // whole frames only

    std::size_t bytesPerSample() const { return format == PcmFormat::Int16 ? 2 : 4; }
    std::size_t bytesPerFrame() const { return static_cast<std::size_t>(channels) * bytesPerSample(); }
    std::size_t frames() const { return data.size() / bytesPerFrame(); }
    // One sample as a float in -1..1; values that are not numbers read as 0. Inline: conversion
    // reads tens of millions of them.
    float sample(std::size_t frame, int channel) const {
        const std::size_t at =
            (frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)) *
            bytesPerSample();
        const auto byte = [this, at](std::size_t i) { return std::to_integer<std::uint32_t>(data[at + i]); };
        if (format == PcmFormat::Int16) {
            return static_cast<float>(static_cast<std::int16_t>(byte(0) | byte(1) << 8)) / 32768.0f;
        }
        const float value = std::bit_cast<float>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
        return std::isfinite(value) ? value : 0.0f;
    }
};

// Checks the file's chunks and format; `data` of the result points into `file`.
PcmView parseWav(std::span<const std::byte> file, const std::string& name);
// Parses and converts to the mixing rate.
SoundData decodeWav(std::span<const std::byte> file, const std::string& name);
SoundData readWav(const std::filesystem::path& path);

}  // namespace audio
