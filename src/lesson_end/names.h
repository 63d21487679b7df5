// Every name each lesson's end relies on in the content: the card on the main screen with its
// frames, its texts and buttons, the setting that makes the conversation wait on it, and the
// tables it reads what a lesson taught from. Its behaviour, its contract and the kept place
// read them here.
#pragma once

#include <string_view>

#include "behaviour/root_frames.h"

namespace lesson_end::names {

// The card: an instance on the root of the symbol of the same name. It rests, hidden, on frame
// 1; shown, it stands there while the conversation waits on it, or plays from kTimedFirst to
// kTimedLast and then goes back to rest: the few seconds it shows while the conversation goes on.
inline constexpr std::string_view kCard = "lessonend";
inline constexpr int kRestFrame = 1;
inline constexpr int kTimedFirst = 2;
inline constexpr int kTimedLast = 121;  // 120 ticks: five seconds at 24 frames a second

// The texts of the card, inside its face, which lets every tap pass to what lies under it.
inline constexpr std::string_view kFacePath = "lessonend/face";
inline constexpr std::string_view kTitlePath = "lessonend/face/title";
inline constexpr std::string_view kGoalPath = "lessonend/face/goal";
inline constexpr std::string_view kWordsPath = "lessonend/face/words";
inline constexpr std::string_view kFiguresPath = "lessonend/face/figures";
inline constexpr std::string_view kAgainPath = "lessonend/face/again";
// Says there is nothing to practise, in "Practise these"'s place while that is hidden.
inline constexpr std::string_view kNothingToPractisePath = "lessonend/face/nopractise";

// The card's own buttons: the only parts of it that take taps.
inline constexpr std::string_view kPractisePath = "lessonend/practise";
inline constexpr std::string_view kNextLessonPath = "lessonend/nextlesson";
// The setting "Stop at each lesson's end": frame 1 off, frame 2 on. It stays on the stage with
// the card at rest (hidden), so the frame always says what the learner chose.
inline constexpr std::string_view kStopSetting = "stopatend";
inline constexpr std::string_view kStopSettingPath = "lessonend/stopatend";
inline constexpr std::string_view kStopSettingSymbol = "lessonend_stop";
inline constexpr int kSettingOff = 1;
inline constexpr int kSettingOn = 2;

// Plays while a lesson's last sentence is shown, looking each tick for its narration to end.
inline constexpr std::string_view kWatchPath = "lessonend/watch";
inline constexpr std::string_view kWatchSymbol = "lessonend_watch";
inline constexpr int kWatchFrames = 2;

// The lesson's new words: the vocabulary panel's table.
namespace vocabulary {
inline constexpr std::string_view kTable = "vocabulary";
inline constexpr std::string_view kLesson = "lesson";
inline constexpr std::string_view kWord = "word";
}  // namespace vocabulary

// What the card says besides the lesson's own texts.
namespace say {
inline constexpr std::string_view kWellSaid = "Well said!";
inline constexpr std::string_view kNewWords = "New words: ";
inline constexpr std::string_view kNoTakes = "Say it: no sentence of this lesson tried yet.";
inline constexpr std::string_view kPractiseAgain = "Practise again:";
inline constexpr std::string_view kNothingToPractise = "Nothing to practise again.";
}  // namespace say

}  // namespace lesson_end::names
