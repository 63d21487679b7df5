// The controls that stand on the root, named once: the root timeline wires each from its
// frame, and the subsystem that owns the control provides its handlers under the same name.
#pragma once

#include <string_view>

namespace behaviour::root {

// The shell's own.
inline constexpr std::string_view kExit = "exitb";
inline constexpr std::string_view kAbout = "about";
inline constexpr std::string_view kFacebook = "facebook";
inline constexpr std::string_view kWebsite = "website";
inline constexpr std::string_view kLessonMoviePrevious = "pervl";
inline constexpr std::string_view kLessonMovieNext = "nextl";

// The conversation's: transport, delay selector and text controls.
inline constexpr std::string_view kPlay = "playb";
inline constexpr std::string_view kStop = "stopb";
inline constexpr std::string_view kPause = "puseb";
inline constexpr std::string_view kNext = "nextb";
inline constexpr std::string_view kPrevious = "prevb";
inline constexpr std::string_view kDelaySelector = "timerr";
inline constexpr std::string_view kDelayNextSetting = "movieClip_5";
inline constexpr std::string_view kDelayPreviousSetting = "movieClip_6";
inline constexpr std::string_view kDelayToggle = "clock";
inline constexpr std::string_view kTextToggle = "s1a";
inline constexpr std::string_view kPaletteToggle = "color";
inline constexpr std::string_view kOrangeSwatch = "orangecolor";
inline constexpr std::string_view kBlueSwatch = "bluecolor";
inline constexpr std::string_view kWhiteSwatch = "witecolor";

// The openers of the panels and of the grammar section.
inline constexpr std::string_view kVocabularyOpener = "vocabulary";
inline constexpr std::string_view kGrammarOpener = "a1";
inline constexpr std::string_view kQuizOpener = "quizee";
inline constexpr std::string_view kRecorderOpener = "record";

}  // namespace behaviour::root
