/*
 * Synthesises speech with flite and resamples it to the microphone's rate, so that tests have
 * takes without stored recordings. Text goes through a voice picked on demand, becomes floats and
 * then passes through soxr; a failure in synthesis or resampling throws. Padding with quiet and
 * making noise are separate steps that work at the same rate.
 */
#include "say_it/spoken_take.h"

extern "C" {
#include <flite/flite.h>
cst_voice* register_cmu_us_kal16(const char*);
cst_voice* register_cmu_us_awb(const char*);
cst_voice* register_cmu_us_rms(const char*);
cst_voice* register_cmu_us_slt(const char*);
cst_voice* register_cmu_us_kal(const char*);
}

#include <soxr.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace say_it {

namespace {

constexpr double kMicRate = 44100;

// The function-local statics run flite_init once, before any voice is registered, and register
// each voice only on its first use. Slt leaves the switch and shares the final return.
cst_voice* voiceOf(Voice voice) {
    static const bool ready = [] {
        flite_init();
        return true;
    }();
    (void)ready;
    switch (voice) {
        case Voice::Kal16: {
            static cst_voice* v = register_cmu_us_kal16(nullptr);
            return v;
        }
        case Voice::Awb: {
            static cst_voice* v = register_cmu_us_awb(nullptr);
            return v;
        }
        case Voice::Rms: {
            static cst_voice* v = register_cmu_us_rms(nullptr);
            return v;
        }
        case Voice::Kal: {
            static cst_voice* v = register_cmu_us_kal(nullptr);
            return v;
        }
        case Voice::Slt:
            break;
    }
    static cst_voice* v = register_cmu_us_slt(nullptr);
    return v;
}

}  // namespace

std::vector<float> spokenTake(const std::string& text, Voice voice) {
    cst_wave* wave = flite_text_to_wave(text.c_str(), voiceOf(voice));
    if (!wave) throw std::runtime_error("flite could not say \"" + text + "\"");
    std::vector<float> spoken(static_cast<std::size_t>(wave->num_samples));
    // Scales 16-bit samples into -1 to just under 1: 16384 becomes 0.5.
    for (std::size_t i = 0; i < spoken.size(); ++i) spoken[i] = static_cast<float>(wave->samples[i]) / 32768.0f;
    // Copied out because delete_wave frees the wave.
    const double rate = wave->sample_rate;
    delete_wave(wave);
    // Room for the rounded-up length plus 16 spare: 8,000 samples at 8,000 a second give 44,116
    // places. The resize below cuts it to what soxr wrote.
    std::vector<float> take(static_cast<std::size_t>(std::ceil(spoken.size() * kMicRate / rate)) + 16);
    std::size_t done = 0;
    if (soxr_oneshot(rate, kMicRate, 1, spoken.data(), spoken.size(), nullptr, take.data(), take.size(), &done, nullptr,
                     nullptr, nullptr) != nullptr)
        throw std::runtime_error("the take could not be brought to the microphone's rate");
    take.resize(done);
    return take;
}

std::vector<float> withQuietAround(std::vector<float> take) {
    std::vector<float> out(static_cast<std::size_t>(kMicRate), 0.0f);
    out.insert(out.end(), take.begin(), take.end());
    out.insert(out.end(), static_cast<std::size_t>(kMicRate), 0.0f);
    return out;
}

std::vector<float> noiseTake(double seconds, float level) {
    std::vector<float> take(static_cast<std::size_t>(seconds * kMicRate));
    std::uint32_t state = 7;
    for (float& sample : take) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly; over 2^23, less 1, they span -1 to just under 1.
        sample = level * (static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f);
    }
    return take;
}

}  // namespace say_it
