// A count of the frames the window put on the screen, kept only when the environment names a
// file for it (COURSE_PRESENTED_FRAMES, set by bench/scripts/intro_frames.sh): which frames of
// the root timeline were shown, so a measurement can tell whether any of the intro's frames
// never reached the screen. A frame that changed nothing on the screen is shown by the present
// before it, once the window has drawn it and found nothing to change. Written when the window
// closes.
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
    // The window drew while the root stood on `rootFrame` and nothing on the screen changed.
    void unchanged(int rootFrame, std::uint64_t ticks);

private:
    // Makes room for `rootFrame` in the counts and notes the clock it was drawn at.
    void reached(int rootFrame, std::uint64_t ticks);

    std::string file_;

    std::vector<int> rootFrames_;  // presents per root frame, index 0 unused
    std::vector<bool> unchanged_;  // drawn with nothing to change, by root frame
    std::uint64_t presents_ = 0, lastTicks_ = 0;
};

}  // namespace window
