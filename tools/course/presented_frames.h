// A count of the frames the window put on the screen, kept only when the environment names a
// file for it (COURSE_PRESENTED_FRAMES, set by bench/scripts/intro_frames.sh): which frames of
// the root timeline were shown, so a measurement can tell whether any of the intro's frames
// never reached the screen. Written when the window closes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace window {

class PresentedFrames {
public:
    // Reads the environment; without the variable the count is off and costs nothing.
    PresentedFrames();
    ~PresentedFrames();
    PresentedFrames(const PresentedFrames&) = delete;
    PresentedFrames& operator=(const PresentedFrames&) = delete;

    bool on() const { return !file_.empty(); }
    // One present while the root stood on `rootFrame`, after `ticks` ticks of the clock.
    void presented(int rootFrame, std::uint64_t ticks);

private:
    std::string file_;
    std::vector<int> rootFrames_;  // presents per root frame, index 0 unused
    std::uint64_t presents_ = 0, lastTicks_ = 0;
};

}  // namespace window
