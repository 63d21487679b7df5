// Every name the voice recorder relies on in the content: the panel on the root with its
// frames, the controls and looks on its open frame, and the root button that opens it. Its
// behaviour and its contract both read them here.
#pragma once

#include <string_view>

#include "behaviour/root_controls.h"

namespace recorder::names {

// The panel: an instance on the root of the symbol of the same name, which carries the rest
// and open actions.
inline constexpr std::string_view kPanel = "Recordd";
inline constexpr int kRestFrame = 1;
inline constexpr int kOpeningFrame = 2;  // the opening animation runs on frames 2 to 17
inline constexpr int kOpenFrame = 18;
inline constexpr int kClosingFrame = 19;  // the closing runs from here to the last frame, then rests

// The root button that asks for the microphone and opens the panel (wired by the root).
inline constexpr std::string_view kOpener = behaviour::root::kRecorderOpener;

// Children of the panel on its open frame. Each look and message is an instance of the
// symbol of the same name, which carries its rest action.
inline constexpr std::string_view kRecordToggle = "rec_btn";
inline constexpr std::string_view kRecordLook = "rec_lab";
inline constexpr std::string_view kRecordMessage = "rec_mesg";
inline constexpr std::string_view kPlayToggle = "play_btn";
inline constexpr std::string_view kPlayLook = "play_lab";
inline constexpr std::string_view kPlayMessage = "play_mesg";
inline constexpr std::string_view kExit = "exitt2";
// The exit control's symbol: at rest on frame 1, its hover animation runs once round.
inline constexpr std::string_view kExitSymbol = "recorderclose";
// The sentence to say, over the toggles: the one the main screen shows as the panel opens.
inline constexpr std::string_view kSentence = "saysentence";
inline constexpr std::string_view kSentenceSymbol = "recorder_sentence";
// Shown while the device offers no microphone.
inline constexpr std::string_view kNoMicrophoneNote = "mic_note";

// The looks over the toggles: idle, and recording or playing.
inline constexpr int kIdleLook = 1;
inline constexpr int kActiveLook = 2;
inline constexpr int kLookFrames = 2;
// The messages: at rest on frame 1; while recording or playing their animation runs over
// frames 2 to the last, round and round.
inline constexpr int kMessageRest = 1;
inline constexpr int kMessageFirst = 2;
inline constexpr int kMessageFrames = 12;

}  // namespace recorder::names
