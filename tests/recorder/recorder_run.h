// The real course with its recorder panel open, and what a learner and a device do to it: taps
// on the toggles, blocks of samples from the microphone, requests of the sound output.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "course/course_run.h"

namespace recorder::testing {

// Samples first, first + step, first + 2 step...: each sample tells where it lies in its take.
inline std::vector<float> ramp(std::size_t count, float first, float step = 1) {
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) samples[i] = first + step * static_cast<float>(i);
    return samples;
}

// What the learner sees of the recorder, and what the device does for it.
struct Seen {
    bool recordShown;
    int recordLook;  // 1 idle, 2 recording
    bool recordMessageRuns;
    bool playShown;
    int playLook;  // 1 idle, 2 playing
    bool playMessageRuns;
    bool capturing;  // the microphone has a receiver
    bool sounding;   // the output plays the take

    bool operator==(const Seen&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "record " << (s.recordShown ? "shown" : "hidden") << " look " << s.recordLook << " message "
               << (s.recordMessageRuns ? "runs" : "rests") << ", play " << (s.playShown ? "shown" : "hidden")
               << " look " << s.playLook << " message " << (s.playMessageRuns ? "runs" : "rests") << ", "
               << (s.capturing ? "capturing" : "not capturing") << ", " << (s.sounding ? "sounding" : "silent");
}

class RecorderRun : public course::testing::CourseRun {
public:
    RecorderRun() { toMainScreen(); }

    // A tap on `record`, then the opening plays to the open frame.
    void open() {
        click("record");
        for (int i = 0; i < 40 && !(frame("Recordd") == 18 && !playing("Recordd")); ++i) ticks(1);
        ASSERT_EQ(frame("Recordd"), 18);
    }
    void tapRecord() { click("Recordd/rec_btn"); }
    void tapPlay() { click("Recordd/play_btn"); }
    // One block from the microphone; false when nothing listens.
    bool say(const std::vector<float>& samples) { return platform().deliverMicBlock(samples); }
    // A whole take of `samples`, recorded and stopped.
    void record(const std::vector<float>& samples) {
        tapRecord();
        ASSERT_TRUE(say(samples));
        tapRecord();
    }
    std::optional<platform::OutputBlock> pull() { return platform().pullOutput(); }
    // Pulls until the sound ends; the frames it gave, and the first left value.
    struct Played {
        std::size_t frames = 0;
        std::optional<float> first;
        std::optional<float> last;
    };
    Played playToEnd() {
        Played played;
        while (const auto block = pull()) {
            if (!played.first) played.first = block->firstLeft;
            if (block->lastLeft) played.last = block->lastLeft;
            played.frames += block->frames;
        }
        return played;
    }

    bool capturing() { return platform().deliverMicBlock({}); }
    Seen seen() {
        return {shown("Recordd/rec_btn", "Recordd/rec_lab"),   frame("Recordd/rec_lab"),  playing("Recordd/rec_mesg"),
                shown("Recordd/play_btn", "Recordd/play_lab"), frame("Recordd/play_lab"), playing("Recordd/play_mesg"),
                capturing(),                                   platform().soundPlaying()};
    }

private:
    // A toggle and the look over it are shown and hidden together.
    bool shown(const char* toggle, const char* look) {
        EXPECT_EQ(visible(toggle), visible(look)) << toggle << " and " << look;
        return visible(toggle);
    }
};

// The states of the open panel, as they show.
inline constexpr Seen kFresh{true, 1, false, false, 1, false, false, false};
inline constexpr Seen kRecordingFirstTake{true, 2, true, false, 1, false, true, false};
inline constexpr Seen kHoldingATake{true, 1, false, true, 1, false, false, false};
inline constexpr Seen kRecordingNewTake{true, 2, true, true, 1, false, true, false};
inline constexpr Seen kPlaying{false, 1, false, true, 2, true, false, true};
inline constexpr Seen kRecordingAndPlaying{false, 2, true, true, 2, true, true, true};

}  // namespace recorder::testing
