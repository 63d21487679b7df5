// The report lists every root frame up to the last one shown that was never shown, and the
// frames shown without a present of their own since they changed nothing.
#include "presented_frames.h"

#include <cstdlib>
#include <fstream>

namespace window {

PresentedFrames::PresentedFrames() {
    if (const char* file = std::getenv("COURSE_PRESENTED_FRAMES")) file_ = file;
}

void PresentedFrames::reached(int rootFrame, std::uint64_t ticks) {
    if (std::size_t(rootFrame) >= rootFrames_.size()) {
        rootFrames_.resize(std::size_t(rootFrame) + 1, 0);
        unchanged_.resize(std::size_t(rootFrame) + 1, false);
    }
    lastTicks_ = ticks;
}

void PresentedFrames::presented(int rootFrame, std::uint64_t ticks) {
    if (!on() || rootFrame < 1) return;
    reached(rootFrame, ticks);
    ++rootFrames_[std::size_t(rootFrame)];
    ++presents_;
}

void PresentedFrames::unchanged(int rootFrame, std::uint64_t ticks) {
    if (!on() || rootFrame < 1) return;
    reached(rootFrame, ticks);
    unchanged_[std::size_t(rootFrame)] = true;
}

PresentedFrames::~PresentedFrames() {
    if (!on()) return;
    std::ofstream out(file_);
    int shown = 0;
    std::string missing, unchanged;
    for (std::size_t frame = 1; frame < rootFrames_.size(); ++frame) {
        if (rootFrames_[frame] > 0) {
            ++shown;
        } else if (unchanged_[frame]) {
            ++shown;
            unchanged += " " + std::to_string(frame);
        } else {
            missing += " " + std::to_string(frame);
        }
    }
    out << "presents " << presents_ << "\nticks " << lastTicks_ << "\nlast_root_frame " << rootFrames_.size() - 1
        << "\nroot_frames_shown " << shown << "\nroot_frames_missing" << missing << "\nroot_frames_unchanged"
        << unchanged << "\n";
}

}  // namespace window
