// Microphone samples on their way to the course. The capture thread only pushes raw samples into
// the ring; pump() on the logic thread applies the gain, leaves out blocks quieter than the
// silence level and hands the rest to the attached receiver.
#pragma once

#include <cstddef>
#include <vector>

#include "audio/spsc_ring.h"
#include "platform/platform.h"

namespace audio {

// The capture rate for a rate setting in kHz: the nearest of the rates microphones offer
// (44 gives 44,100 samples per second).
int captureRate(int rateKhz);
// The factor for a gain setting of 0..100: 50 leaves the signal as it is, 0 silences, 100 doubles.
float gainFactor(double gain);

class MicDelivery {
public:
    // Samples handed over in one call at most; a block is a whole number of samples.
    static constexpr std::size_t kBlockSamples = 4096;

    MicDelivery();

    SpscRing<float>& ring() { return ring_; }  // the capture thread's end
    void setSettings(const platform::MicSettings& settings);
    const platform::MicSettings& settings() const { return settings_; }

    // Samples captured before attaching or after detaching are never delivered.
    void attach(platform::MicReceiver receiver);
    void detach();
    bool attached() const { return static_cast<bool>(receiver_); }
    void pump();

private:
    bool silent(std::span<const float> block) const;

    SpscRing<float> ring_;
    platform::MicSettings settings_;
    platform::MicReceiver receiver_;
    std::vector<float> block_;
};

}  // namespace audio
