// Waiting on the real window: a condition asked again every 50 ms until it holds or the time
// is up, since the window program runs at its own pace beside the test.
#pragma once

#include <chrono>
#include <thread>

namespace e2e {

// Whether `condition` held within `seconds` (asked once more at the end).
template <class Condition>
bool within(double seconds, Condition condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

}  // namespace e2e
