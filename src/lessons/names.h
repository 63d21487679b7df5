// Every name the lesson menu relies on in the content: the menu, its ten items and the hover
// animation of an item. The clips a lesson choice commands are named by the subsystems that
// own them. Its behaviour and its contract both read them here, so the two cannot disagree.
#pragma once

#include <string>
#include <string_view>

#include "conversation/names.h"
#include "course_facts.h"

namespace lessons::names {

// The menu, an instance on the root of the symbol of the same name, which carries the
// behaviour; its items stand on its first frame.
inline constexpr std::string_view kMenu = "lessonmenu";
inline constexpr int kMenuFrame = 1;
inline constexpr int kLessonCount = course_facts::kLessons;  // the package's, as its generator's

// Lesson `lesson`'s item: "lesson1" to "lesson10", an instance of the symbol of the same name.
inline std::string itemName(int lesson) { return "lesson" + std::to_string(lesson); }
inline std::string itemPath(int lesson) { return std::string(kMenu) + "/" + itemName(lesson); }

// An item's own frames hold its hover animation, like the panels' exit controls: it rests on
// frame 1, the pointer coming onto it plays it up to its hovered look, and the pointer
// leaving plays it on through its last frame back to frame 1.
inline constexpr int kItemRest = 1;
inline constexpr int kItemHovered = 6;
inline constexpr int kItemFrames = 11;

// The mark of the lesson the learner is in, over the tiles on the menu's frame: frame N of its
// symbol rings lesson N's tile. It lets taps pass to the tiles.
inline constexpr std::string_view kMark = "current";
inline constexpr std::string_view kMarkPath = "lessonmenu/current";
inline constexpr std::string_view kMarkSymbol = "lessonmenu_current";

// Lessons 1 to 5 are narrated on the first half's track, 6 to 10 on the second half's; a
// choice rewinds the track of the other half, never the one the lesson starts.
inline constexpr int kLastLessonOfFirstHalf = course_facts::kFirstHalfLastLesson;
inline constexpr std::string_view otherHalfTrack(int lesson) {
    return lesson <= kLastLessonOfFirstHalf ? conversation::names::kSecondHalfTrack
                                            : conversation::names::kFirstHalfTrack;
}

}  // namespace lessons::names
