// The narration that the build made for the course package (build/narration), read back the
// way a listener would meet it: through the index of each track and the files it names.
#pragma once

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/sound_data.h"
#include "content/load_package.h"

namespace narration::testing {

inline const std::filesystem::path kCourse = std::filesystem::path(COURSE_SOURCE_DIR) / "course";
inline const std::filesystem::path kBuilt = std::filesystem::path(COURSE_NARRATION_DIR);

inline const content::Package& coursePackage() {
    static const content::Package package = content::loadPackage(kCourse, {kBuilt});
    return package;
}

// Peak and root mean square of the samples, as fractions of full scale.
struct Level {
    double peak = 0;
    double rms = 0;
};

inline Level levelOf(const audio::SoundData& sound, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    Level level;
    to = std::min(to, sound.samples.size());
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        const double value = sound.samples[i] / 32768.0;
        level.peak = std::max(level.peak, std::abs(value));
        sum += value * value;
    }
    level.rms = to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
    return level;
}

// The median fundamental frequency of the voiced stretches of a mono sound, by autocorrelation
// over 40 ms windows: rough, but plenty to tell a man from a woman or two women apart.
// Every third sample is read (14.7 kHz, well above twice any voice's fundamental) to keep it quick.
inline double medianPitch(const audio::SoundData& sound) {
    constexpr std::size_t kStep = 3;
    constexpr double rate = static_cast<double>(audio::kMixRate) / kStep;
    const std::size_t window = static_cast<std::size_t>(rate / 25);
    const std::size_t shortest = static_cast<std::size_t>(rate / 400), longest = static_cast<std::size_t>(rate / 60);
    const std::size_t length = sound.samples.size() / kStep;
    std::vector<double> pitches;
    for (std::size_t at = 0; at + window + longest < length; at += window) {
        const auto x = [&](std::size_t i) { return sound.samples[(at + i) * kStep] / 32768.0; };
        double energy = 0;
        for (std::size_t i = 0; i < window; ++i) energy += x(i) * x(i);
        if (energy / static_cast<double>(window) < 0.05 * 0.05) continue;
        double best = 0;
        std::size_t bestLag = 0;
        for (std::size_t lag = shortest; lag <= longest; ++lag) {
            double sum = 0, other = 0;
            for (std::size_t i = 0; i < window; ++i) {
                sum += x(i) * x(i + lag);
                other += x(i + lag) * x(i + lag);
            }
            const double correlation = sum / std::sqrt(energy * other + 1e-12);
            if (correlation > best) {
                best = correlation;
                bestLag = lag;
            }
        }
        if (best > 0.6) pitches.push_back(rate / static_cast<double>(bestLag));
    }
    if (pitches.empty()) return 0;
    std::nth_element(pitches.begin(), pitches.begin() + static_cast<std::ptrdiff_t>(pitches.size() / 2), pitches.end());
    return pitches[pitches.size() / 2];
}

// The loudness (EBU R128, integrated, in LUFS) and sample peak of a mono sound.
struct Loudness {
    double lufs = 0;
    double peak = 0;
};

inline Loudness loudnessOf(const audio::SoundData& sound) {
    ebur128_state* meter = ebur128_init(1, audio::kMixRate, EBUR128_MODE_I | EBUR128_MODE_SAMPLE_PEAK);
    ebur128_add_frames_short(meter, sound.samples.data(), sound.samples.size());
    Loudness out;
    ebur128_loudness_global(meter, &out.lufs);
    ebur128_sample_peak(meter, 0, &out.peak);
    ebur128_destroy(&meter);
    return out;
}

// Seconds to the first sample above -40 dB of full scale, where speech begins.
inline double firstSoundSeconds(const audio::SoundData& sound) {
    for (std::size_t i = 0; i < sound.samples.size(); ++i)
        if (std::abs(sound.samples[i]) > 330) return static_cast<double>(i) / audio::kMixRate;
    return static_cast<double>(sound.samples.size()) / audio::kMixRate;
}

}  // namespace narration::testing
