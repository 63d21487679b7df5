// Gain, silence level and delivery of captured blocks.
#include "audio/mic_delivery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace audio {

namespace {

// Half a second at the highest rate: room for a logic thread that stalls.
constexpr std::size_t kRingSamples = 32768;

constexpr std::array<int, 7> kCaptureRates = {5512, 8000, 11025, 16000, 22050, 44100, 48000};

}  // namespace

int captureRate(int rateKhz) {
    const long wanted = static_cast<long>(rateKhz) * 1000;
    return *std::min_element(kCaptureRates.begin(), kCaptureRates.end(), [wanted](int a, int b) {
        return std::labs(a - wanted) < std::labs(b - wanted);
    });
}

float gainFactor(double gain) {
    if (std::isnan(gain)) return 1.0f;
    return static_cast<float>(std::clamp(gain, 0.0, 100.0) / 50.0);
}

MicDelivery::MicDelivery() : ring_(kRingSamples), block_(kBlockSamples) {}

void MicDelivery::setSettings(const platform::MicSettings& settings) { settings_ = settings; }

void MicDelivery::attach(platform::MicReceiver receiver) {
    ring_.clear();
    receiver_ = std::move(receiver);
}

void MicDelivery::detach() {
    receiver_ = nullptr;
    ring_.clear();
}

void MicDelivery::pump() {
    const float factor = gainFactor(settings_.gain);
    while (receiver_) {
        const std::size_t count = ring_.pop(std::span(block_.data(), block_.size()));
        if (count == 0) return;
        const std::span<float> block(block_.data(), count);
        if (factor != 1.0f) {
            for (float& sample : block) sample = std::clamp(sample * factor, -1.0f, 1.0f);
        }
        if (silent(block)) continue;
        // The receiver may detach; the loop condition sees it.
        platform::MicReceiver receiver = receiver_;
        receiver(block);
    }
}

// Silence level 0..100 against the block's peak on the same scale; level 0 counts nothing as
// silence.
bool MicDelivery::silent(std::span<const float> block) const {
    float peak = 0;
    for (const float sample : block) peak = std::max(peak, std::abs(sample));
    return peak * 100.0f < settings_.silenceLevel;
}

}  // namespace audio
