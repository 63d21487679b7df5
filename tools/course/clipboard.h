// What Ctrl+V has to paste: the clipboard's text as the window system gives it, read past the
// size where SDL's own reading gives nothing, and whether there was text that could not be had.
#pragma once

#include <cstddef>
#include <string_view>

#include "x11_clipboard.h"

namespace window {

// More than any of the course's fields holds, so a paste is cut by the field's own limit; a
// clipboard of many megabytes is not held whole for a field of a few words.
inline constexpr std::size_t kMostPastedBytes = 1 << 20;

// Where the window tells the learner that a paste brought nothing, and what it says: in the
// quiz, the only screen with fields to type into, under the question's answer.
inline constexpr std::string_view kPasteNotePath = "quizehome/pastenote";
inline constexpr std::string_view kPasteFailedNote = "The copied text could not be pasted. Please type your answer.";

// The clipboard's text, at most `mostBytes` of it and cut at a whole character.
ClipboardText clipboardText(std::size_t mostBytes);

}  // namespace window
