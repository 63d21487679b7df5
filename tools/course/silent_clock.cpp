// A render thread paced by the steady clock, resting while the mixer has nothing to do.
#include "silent_clock.h"

#include <chrono>
#include <cstdint>

namespace audio {

namespace {

constexpr std::size_t kBlockFrames = 1024;

}  // namespace

SilentClock::SilentClock(Mixer& mixer)
    : mixer_(mixer), scratch_(2 * kBlockFrames), thread_([this](std::stop_token stop) { run(stop); }) {}

SilentClock::~SilentClock() {
    thread_.request_stop();
    thread_.join();
}

void SilentClock::setNeeded(bool needed) {
    {
        const std::lock_guard lock(mutex_);
        if (needed_ == needed) return;
        needed_ = needed;
    }
    wake_.notify_one();
}

void SilentClock::run(const std::stop_token& stop) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point begin = Clock::now();
    std::uint64_t rendered = 0;
    while (!stop.stop_requested()) {
        {
            std::unique_lock lock(mutex_);
            if (!needed_) {
                if (!wake_.wait(lock, stop, [this] { return needed_; })) return;
                // Time starts again from the wake: the rest is not made up for in a burst.
                begin = Clock::now();
                rendered = 0;
            }
        }
        mixer_.render(scratch_.data(), kBlockFrames);
        rendered += kBlockFrames;
        // Each deadline is counted from the beginning, so rounding never accumulates.
        std::this_thread::sleep_until(begin + std::chrono::nanoseconds(rendered * 1'000'000'000 / kMixRate));
    }
}

}  // namespace audio
