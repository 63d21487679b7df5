// Every name the conversation player relies on in the content: instance paths, symbols,
// labels, frames and table columns. Its behaviour and its contract both read them here, so
// the two cannot disagree.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "behaviour/root_controls.h"
#include "course_facts.h"

namespace conversation::names {

// The clips of the conversation, each an instance on the root (its path) of the symbol of the
// same name, which carries the behaviour.
inline constexpr std::string_view kConversation = "txtcon";  // frame N shows sentence N
// The sentence's text inside the conversation clip, one symbol per sentence ("txtcon/sentence#N"),
// whose arrival says which sentence is shown.
inline constexpr std::string_view kSentenceText = "sentence";
inline constexpr std::string_view kSentenceTextPath = "txtcon/sentence";
inline std::string sentenceTextSymbol(int sentence) {
    return std::string(kConversation) + "/" + std::string(kSentenceText) + "#" + std::to_string(sentence);
}
inline constexpr std::string_view kSpeaker = "persons";      // one label per speaker picture
inline constexpr std::string_view kTitle = "lessontitel";    // frame L shows lesson L's title
inline constexpr std::string_view kHeading = "conver1";      // labels "l1" to "l10"
inline constexpr int kTitleFrames = course_facts::kLessons;  // one title per lesson

// The narration tracks of the first half (lessons 1 to 5) and the second (6 to 10).
inline constexpr std::string_view kFirstHalfTrack = "mysound";
inline constexpr std::string_view kSecondHalfTrack = "mysound2";
inline constexpr std::array<std::string_view, 2> kTracks = {kFirstHalfTrack, kSecondHalfTrack};

// The delay selector, whose current label is the delay setting, and the timer inside it.
inline constexpr std::string_view kDelaySelector = behaviour::root::kDelaySelector;
inline constexpr std::string_view kDelayTimerName = "delaytime";
inline constexpr std::string_view kDelayTimer = "timerr/delaytime";
inline constexpr std::array<std::string_view, 4> kDelaySettings = {"t1", "t2", "t3", "t4"};
// The last frames of the timer's four runs: each stops the timer and resumes the conversation.
inline constexpr std::array<int, 4> kDelayEndFrames = {25, 97, 215, 385};
inline constexpr int kDelayTimerFrames = 385;

// The delay selector's arrows (to its next and previous setting) and its show/hide button.
inline constexpr std::string_view kDelayNextSetting = behaviour::root::kDelayNextSetting;
inline constexpr std::string_view kDelayPreviousSetting = behaviour::root::kDelayPreviousSetting;
inline constexpr std::string_view kDelayToggle = behaviour::root::kDelayToggle;

// Transport buttons.
inline constexpr std::string_view kPlay = behaviour::root::kPlay;
inline constexpr std::string_view kStop = behaviour::root::kStop;
inline constexpr std::string_view kPause = behaviour::root::kPause;
inline constexpr std::string_view kNext = behaviour::root::kNext;
inline constexpr std::string_view kPrevious = behaviour::root::kPrevious;

// Text controls: show/hide the sentence text, open the palette, and its three swatches.
inline constexpr std::string_view kTextToggle = behaviour::root::kTextToggle;
inline constexpr std::string_view kPaletteToggle = behaviour::root::kPaletteToggle;
inline constexpr std::string_view kOrangeSwatch = behaviour::root::kOrangeSwatch;
inline constexpr std::string_view kBlueSwatch = behaviour::root::kBlueSwatch;
inline constexpr std::string_view kWhiteSwatch = behaviour::root::kWhiteSwatch;
inline constexpr std::array<std::string_view, 3> kSwatches = {kOrangeSwatch, kWhiteSwatch, kBlueSwatch};

// The label "l1" to "l10" of a lesson, on `txtcon`, `lessontitel` and `conver1`.
inline std::string lessonLabel(int lesson) { return "l" + std::to_string(lesson); }
// The cue label of a sentence's narration: "sN", but sentence 44 names its cue "s449" (the
// package's tables/course_facts.tsv, from which its narration table is written too).
inline std::string cueLabel(int sentence) {
    return sentence == course_facts::kRenamedCueSentence ? std::string(course_facts::kRenamedCue)
                                                         : "s" + std::to_string(sentence);
}

// The sentence table: one row per sentence, in order.
namespace sentences {
inline constexpr std::string_view kTable = "sentences";
inline constexpr std::string_view kSentence = "sentence";
inline constexpr std::string_view kLesson = "lesson";
inline constexpr std::string_view kSpeaker = "speaker";  // a label of `persons`, blanks included
inline constexpr std::string_view kText = "text";
}  // namespace sentences

// The lessons table: row L - 1 gives lesson L's title (frame L of `lessontitel`) and heading.
namespace lessons {
inline constexpr std::string_view kTable = "lessons";
inline constexpr std::string_view kLesson = "lesson";
inline constexpr std::string_view kTitle = "title";
inline constexpr std::string_view kHeading = "heading";
}  // namespace lessons

// The narration table: each sentence's cue frame and stop point on its track.
namespace narration {
inline constexpr std::string_view kTable = "narration";
inline constexpr std::string_view kTrack = "track";
inline constexpr std::string_view kSentence = "sentence";
inline constexpr std::string_view kCue = "cue";
inline constexpr std::string_view kCueFrame = "cueframe";
inline constexpr std::string_view kStopFrame = "stopframe";
}  // namespace narration

}  // namespace conversation::names
