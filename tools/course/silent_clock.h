// Runs the mixer in real time when no playback device does: its output is dropped, but on-demand
// channels drain and give their completion notices at the pace they would with sound.
#pragma once

#include <thread>
#include <vector>

#include "audio/mixer.h"

namespace audio {

class SilentClock {
public:
    explicit SilentClock(Mixer& mixer);
    ~SilentClock();
    SilentClock(const SilentClock&) = delete;
    SilentClock& operator=(const SilentClock&) = delete;

private:
    void run(const std::stop_token& stop);

    Mixer& mixer_;
    std::vector<float> scratch_;
    std::jthread thread_;
};

}  // namespace audio
