// Every name the vocabulary panel relies on in the content: the panel and its exit control,
// the button that opens it, and the frames of its ten sections. Its behaviour and its contract
// both read them here, so the two cannot disagree; the sections' frames come from the
// package's tables/vocabulary_sections.tsv, which the panel's generator reads too.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "behaviour/root_controls.h"
#include "course_facts.h"

namespace vocabulary::names {

// The panel, an instance on the root of the symbol of the same name, which carries the
// behaviour; it holds one section per lesson, end to end.
inline constexpr std::string_view kPanel = "voc";
// The root's button that opens the panel, or closes it when it stands open.
inline constexpr std::string_view kOpener = behaviour::root::kVocabularyOpener;

// The exit control inside the panel, an instance of the symbol of the same name. Its own
// frames hold its hover animation: it rests on frame 1, the pointer coming onto it plays it
// up to its hovered look, and the pointer leaving plays it on through its last frame back
// to frame 1.
inline constexpr std::string_view kExitName = "exitt";
inline constexpr std::string_view kExit = "voc/exitt";
inline constexpr int kExitRest = 1;
inline constexpr int kExitHovered = 6;
inline constexpr int kExitFrames = 11;

// What the panel says when a word's card is tapped: the clip `say`, an instance of `voc_say` on
// each open frame, silent on its rest frame; each word's saying (the word, a pause, its example)
// starts on the label "wL_N" (lesson L's word N) and ends on the frame before the next label.
// The cards that take the taps, "word1" to "word10" in the table's order, stand on the open
// frames beside it.
inline constexpr std::string_view kSaySymbol = "voc_say";
inline constexpr std::string_view kSay = "voc/say";
inline constexpr int kSayRest = 1;
inline constexpr int kMostWords = 10;
inline std::string wordCard(int word) { return std::string(kPanel) + "/word" + std::to_string(word); }
inline std::string sayLabel(int lesson, int word) { return "w" + std::to_string(lesson) + "_" + std::to_string(word); }

// One lesson's section: the rest frame (which carries the section's label), the opening up
// to the open frame, the closing up to the return frame, which sends the panel back to rest.
using Section = course_facts::VocabularySection;
inline constexpr std::span<const Section> kSections = course_facts::kVocabularySections;
// The panel ends with the last section's return.
inline constexpr int kPanelFrames = kSections.back().back;
static_assert(kSections.size() == course_facts::kLessons, "one section for each lesson");

// The label "textls1" to "textls10" of the rest frame of lesson `lesson`'s section.
inline std::string sectionLabel(int lesson) { return "textls" + std::to_string(lesson); }

}  // namespace vocabulary::names
