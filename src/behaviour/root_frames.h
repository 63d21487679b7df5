// The root timeline's frames that every subsystem relies on.
#pragma once

namespace behaviour {

// The main screen: the root stops here for good, and every clip the learner uses stands on it.
inline constexpr int kMainScreenFrame = 201;

// The frames of the intro whose actions wire controls: each control answers taps from its
// frame on, and stands on the root from then to the main screen.
inline constexpr int kStartUpFrame = 1;
inline constexpr int kQuizOpenerWiredFrame = 2;
inline constexpr int kTextToggleWiredFrame = 10;
inline constexpr int kVocabularyOpenerWiredFrame = 35;
inline constexpr int kRecorderOpenerWiredFrame = 41;
inline constexpr int kDelayArrowsWiredFrame = 81;

}  // namespace behaviour
