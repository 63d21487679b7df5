// Every name the application shell relies on in the content: the root's controls and the
// frames that wire them, the lifecycle clips, the about panel, the volume slider, the lesson
// movie's steppers and the settings. Its behaviour and its contract both read them here.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "behaviour/root_controls.h"
#include "behaviour/root_frames.h"

namespace app::names {

// The frames of the root whose actions wire controls, and the controls each wires. Every
// control stands on the root from the frame that wires it to the main screen.
struct RootWiring {
    int frame;
    std::span<const std::string_view> clicks;
};

namespace root = behaviour::root;

// Frame 1 also wires the grammar button's hover and click and the palette button, after it
// has hidden the swatches.
inline constexpr std::string_view kGrammarButton = root::kGrammarOpener;
inline constexpr std::string_view kPaletteButton = root::kPaletteToggle;
inline constexpr std::array<std::string_view, 3> kSwatches = {root::kOrangeSwatch, root::kWhiteSwatch,
                                                              root::kBlueSwatch};
// Hidden at start-up: the delay selector and its arrows.
inline constexpr std::array<std::string_view, 3> kHiddenAtStart = {root::kDelayNextSetting,
                                                                   root::kDelayPreviousSetting, root::kDelaySelector};

namespace wired {
inline constexpr std::string_view kAtStartUp[] = {
    root::kFacebook, root::kAbout,    root::kPlay,        root::kStop,          root::kPause,
    root::kNext,     root::kPrevious, root::kDelayToggle, root::kLessonMoviePrevious, root::kLessonMovieNext,
    root::kExit,     root::kOrangeSwatch, root::kBlueSwatch, root::kWhiteSwatch};
inline constexpr std::string_view kQuizOpener[] = {root::kQuizOpener};
inline constexpr std::string_view kTextToggle[] = {root::kTextToggle};
inline constexpr std::string_view kVocabularyOpener[] = {root::kVocabularyOpener};
inline constexpr std::string_view kRecorderOpener[] = {root::kRecorderOpener};
inline constexpr std::string_view kDelayArrows[] = {root::kDelayNextSetting, root::kDelayPreviousSetting};
inline constexpr std::string_view kWebsite[] = {root::kWebsite};
}  // namespace wired

inline constexpr RootWiring kStartUpClicks{behaviour::kStartUpFrame, wired::kAtStartUp};
inline constexpr RootWiring kIntroClicks[] = {
    {behaviour::kQuizOpenerWiredFrame, wired::kQuizOpener},
    {behaviour::kTextToggleWiredFrame, wired::kTextToggle},
    {behaviour::kVocabularyOpenerWiredFrame, wired::kVocabularyOpener},
    {behaviour::kRecorderOpenerWiredFrame, wired::kRecorderOpener},
    {behaviour::kDelayArrowsWiredFrame, wired::kDelayArrows},
    {behaviour::kMainScreenFrame, wired::kWebsite},
};

// The lifecycle clips: the background sound runs while the course is in the foreground.
inline constexpr std::string_view kSoundBackground = "soundbackground";
inline constexpr std::array<std::string_view, 2> kBackgroundSounds = {"soundown", "soundup"};

inline constexpr std::string_view kExitButton = root::kExit;

// The about panel.
inline constexpr std::string_view kAboutPanel = "aboutt";
inline constexpr std::string_view kAboutButton = root::kAbout;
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
inline constexpr Link kLinks[] = {{root::kFacebook, "facebook"}, {root::kWebsite, "website"}};

// The volume control: the clip `volumc` of symbol `volume`, with its slider `sc`.
inline constexpr std::string_view kVolumeClip = "volumc";
inline constexpr std::string_view kVolumeSymbol = "volume";
inline constexpr std::string_view kVolumeSlider = "sc";
inline constexpr std::string_view kVolumeSliderPath = "volumc/sc";  // kVolumeSlider inside kVolumeClip

// The lesson movie and its two steppers.
inline constexpr std::string_view kLessonMovie = "lessonmovie";
inline constexpr std::string_view kLessonMoviePrevious = root::kLessonMoviePrevious;
inline constexpr std::string_view kLessonMovieNext = root::kLessonMovieNext;

}  // namespace app::names
