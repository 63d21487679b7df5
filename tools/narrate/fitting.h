// Fitting speech to its segment's frames: it starts at the segment's first frame (silence
// before the first word is cut) and ends kEndMarginSeconds before its last. A text too long
// for its frames at its speaker's pace is spoken a little faster, never beyond what still
// sounds natural; past that the segment cannot be fitted and the error says what it needs.
#pragma once

#include <functional>
#include <span>
#include <stdexcept>

#include "speech.h"
#include "narration/segment.h"

namespace narrate {

// Faster than this a learner hears hurrying: at most 15 % quicker than the speaker's pace.
inline constexpr double kFastestStretch = 0.85;

class FitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FittedSpeech {
    Speech speech;
    double stretch = 1;  // 1: the speaker's own pace
};

// The speech without the silence flite puts before the first word and after the last.
Speech trimSilence(Speech speech);
// Every segment at one loudness (EBU R128), whatever its voice, its peaks kept under -1 dB of
// full scale: the voices differ by several decibels and some of their peaks reach full scale.
Speech levelled(Speech speech);

// `speakAt(stretch)` speaks the segment's text at that stretch of its speaker's pace.
FittedSpeech fitSpeech(const narration::Segment& segment, double frameRate,
                       const std::function<Speech(double stretch)>& speakAt);

}  // namespace narrate
