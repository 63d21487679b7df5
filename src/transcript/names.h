// Every name the conversation so far relies on in the content: the panel on the root with its
// frames, its rows, arrows and exit on the open frame, the faces by speaker label, and its
// opener in the practice row. Its behaviour and its contract both read them here.
#pragma once

#include <string>
#include <string_view>

namespace transcript::names {

// The panel: an instance on the root of the symbol of the same name.
inline constexpr std::string_view kPanel = "transcript";
inline constexpr int kRestFrame = 1;
inline constexpr int kOpeningFrame = 2;  // the opening runs on frames 2 to 5
inline constexpr int kOpenFrame = 6;
inline constexpr int kClosingFrame = 7;  // the closing runs to the last frame, then rests
inline constexpr int kLastFrame = 11;

// The opener, in the practice row (the practice tools' holder), wired by the panel itself.
inline constexpr std::string_view kOpener = "sofar";
inline constexpr std::string_view kOpenerPath = "practice/sofar";

// On the open frame: the exit, the rows (one line each, the first at the top) and the arrows
// that scroll them by a line.
inline constexpr std::string_view kExit = "exitso";
inline constexpr std::string_view kExitPath = "transcript/exitso";
inline constexpr std::string_view kExitSymbol = "transcript_exit";
inline constexpr int kRows = 6;
// How far apart the rows stand, in stage pixels: a drag of the list this far moves it a line.
inline constexpr double kRowPitch = 92;
inline std::string rowName(int row) { return "row" + std::to_string(row); }
inline std::string rowPath(int row) { return std::string(kPanel) + "/" + rowName(row); }
inline constexpr std::string_view kRowSymbol = "transcript_row";
inline constexpr int kRowPlain = 1;
inline constexpr int kRowShown = 2;  // the sentence the conversation shows
inline constexpr std::string_view kRowFace = "face";
inline constexpr std::string_view kRowName = "name";
inline constexpr std::string_view kRowLine = "line";
inline constexpr std::string_view kFaceSymbol = "transcript_face";  // one frame per speaker label
inline constexpr std::string_view kUpPath = "transcript/up";
inline constexpr std::string_view kDownPath = "transcript/down";
// A slider turned upright: 0 puts the lesson's first line in the top row, 1 the shown line in
// the bottom row.
inline constexpr std::string_view kScrollBarPath = "transcript/scrollbar";

// Plays while a line is said, looking each tick for the end of its narration.
inline constexpr std::string_view kWatchPath = "transcript/watch";
inline constexpr std::string_view kWatchSymbol = "transcript_watch";
inline constexpr int kWatchFrames = 2;

// The speaker's name as the speaker picture writes it: the text of this symbol, followed by
// the speaker label without its blanks.
inline constexpr std::string_view kSpeakerNamePrefix = "person_name_";

}  // namespace transcript::names
