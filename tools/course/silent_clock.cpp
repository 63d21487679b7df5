// A render thread paced by the steady clock.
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

void SilentClock::run(const std::stop_token& stop) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    std::uint64_t rendered = 0;
    while (!stop.stop_requested()) {
        mixer_.render(scratch_.data(), kBlockFrames);
        rendered += kBlockFrames;
        // Each deadline is counted from the beginning, so rounding never accumulates.
        std::this_thread::sleep_until(begin + std::chrono::nanoseconds(rendered * 1'000'000'000 / kMixRate));
    }
}

}  // namespace audio
