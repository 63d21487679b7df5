// Every name the application shell relies on in the content: the root's controls and the
// frames that wire them, the lifecycle clips, the about panel, the volume slider, the lesson
// movie's steppers and the settings. Its behaviour and its contract both read them here.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "behaviour/root_frames.h"

namespace app::names {

// The frames of the root whose actions wire controls, and the controls each wires. Every
// control stands on the root from the frame that wires it to the main screen.
struct RootWiring {
    int frame;
    std::span<const std::string_view> clicks;
};

// Frame 1 also wires the grammar button's hover and click and the palette button, after it
// has hidden the swatches.
inline constexpr std::string_view kGrammarButton = "a1";
inline constexpr std::string_view kPaletteButton = "color";
inline constexpr std::array<std::string_view, 3> kSwatches = {"orangecolor", "witecolor", "bluecolor"};
// Hidden at start-up: the delay selector and its arrows.
inline constexpr std::array<std::string_view, 3> kHiddenAtStart = {"movieClip_5", "movieClip_6", "timerr"};

namespace wired {
inline constexpr std::string_view kAtStartUp[] = {"facebook", "about", "playb",  "stopb",       "puseb",
                                                  "nextb",    "prevb", "clock",  "pervl",       "nextl",
                                                  "exitb",    "orangecolor", "bluecolor", "witecolor"};
inline constexpr std::string_view kQuizOpener[] = {"quizee"};
inline constexpr std::string_view kTextToggle[] = {"s1a"};
inline constexpr std::string_view kVocabularyOpener[] = {"vocabulary"};
inline constexpr std::string_view kRecorderOpener[] = {"record"};
inline constexpr std::string_view kDelayArrows[] = {"movieClip_5", "movieClip_6"};
inline constexpr std::string_view kWebsite[] = {"website"};
}  // namespace wired

inline constexpr RootWiring kStartUpClicks{1, wired::kAtStartUp};
inline constexpr RootWiring kIntroClicks[] = {
    {2, wired::kQuizOpener},     {10, wired::kTextToggle},   {35, wired::kVocabularyOpener},
    {41, wired::kRecorderOpener}, {81, wired::kDelayArrows}, {course::kMainScreenFrame, wired::kWebsite},
};

// The lifecycle clips: the background sound runs while the course is in the foreground.
inline constexpr std::string_view kSoundBackground = "soundbackground";
inline constexpr std::array<std::string_view, 2> kBackgroundSounds = {"soundown", "soundup"};

inline constexpr std::string_view kExitButton = "exitb";

// The about panel.
inline constexpr std::string_view kAboutPanel = "aboutt";
inline constexpr std::string_view kAboutButton = "about";
inline constexpr std::string_view kAboutExit = "exitt3";
inline constexpr int kAboutRest = 1;
inline constexpr int kAboutOpening = 2;
inline constexpr int kAboutOpen = 17;
inline constexpr int kAboutFrames = 18;

// The links and the settings that hold their addresses.
struct Link {
    std::string_view control;
    std::string_view setting;
};
inline constexpr Link kLinks[] = {{"facebook", "facebook"}, {"website", "website"}};

// The volume control: the clip `volumc` of symbol `volume`, with its slider `sc`.
inline constexpr std::string_view kVolumeClip = "volumc";
inline constexpr std::string_view kVolumeSymbol = "volume";
inline constexpr std::string_view kVolumeSlider = "sc";

// The lesson movie and its two steppers.
inline constexpr std::string_view kLessonMovie = "lessonmovie";
inline constexpr std::string_view kLessonMoviePrevious = "pervl";
inline constexpr std::string_view kLessonMovieNext = "nextl";

}  // namespace app::names
