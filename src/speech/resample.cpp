#include "speech/resample.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>

#include "speech/model.h"

namespace speech {

std::vector<short> toModelRate(std::span<const float> samples, double rate) {
    if (samples.empty() || !(rate > 0)) return {};
    std::vector<float> converted;
    if (rate == kModelRate) {
        converted.assign(samples.begin(), samples.end());
    } else {
        converted.resize(static_cast<std::size_t>(std::ceil(samples.size() * kModelRate / rate)) + 16);
        std::size_t done = 0;
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_MQ, 0);
        if (soxr_oneshot(rate, kModelRate, 1, samples.data(), samples.size(), nullptr, converted.data(),
                         converted.size(), &done, nullptr, &quality, nullptr) != nullptr)
            return {};
        converted.resize(done);
    }
    std::vector<short> out(converted.size());
    std::transform(converted.begin(), converted.end(), out.begin(), [](float sample) {
        return static_cast<short>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    });
    return out;
}

}  // namespace speech
