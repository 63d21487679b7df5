// Runs the mixer in real time when no playback device does: its output is dropped, but on-demand
// channels drain and give their completion notices at the pace they would with sound. While
// nothing sounds or waits for the mixer it rests, so that a course at rest keeps no thread busy.
#pragma once

#include <condition_variable>
#include <mutex>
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

    // Told on the logic thread whether the mixer has work (a voice or channel playing, fading
    // or to be let go); a clock told no renders nothing until told yes, and then at once.
    void setNeeded(bool needed);

private:
    void run(const std::stop_token& stop);

    Mixer& mixer_;
    std::vector<float> scratch_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    bool needed_ = true;
    std::jthread thread_;  // last: it starts once everything it uses is made
};

}  // namespace audio
