// A decoded sound at the mixing rate. Samples are kept as 16-bit integers in the sound's own
// channel count: a 3-second mono narration segment takes 265 kB rather than 1 MB as float stereo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace audio {

// Frames per second of everything the mixer plays.
inline constexpr int kMixRate = 44100;

struct SoundData {
    int channels = 1;                   // 1 or 2
    std::vector<std::int16_t> samples;  // interleaved when stereo

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    std::size_t bytes() const { return samples.size() * sizeof(std::int16_t); }
};

}  // namespace audio
