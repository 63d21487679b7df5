/*
 * Judges from the clips' current frames alone whether a panel covers the main screen, keeping
 * nothing between calls. The vocabulary panel has a rest and an open frame for each section, so
 * its frame is looked up in that table; a listed panel is out once past its single rest frame.
 */
#include "practice/panels_out.h"

#include <algorithm>
#include <optional>

#include "practice/names.h"

namespace practice {

namespace {

// An absent clip gives 0, which callers take as not out.
int frameOf(stage::Stage& stage, std::string_view path) {
    const std::optional<stage::ClipRef> clip = stage.find(path);
    return clip ? clip->currentFrame() : 0;
}

bool vocabularyAtRest(stage::Stage& stage) {
    const int frame = frameOf(stage, names::kVocabulary);
    const auto& sections = vocabulary::names::kSections;
    return frame == 0 ||
           std::any_of(std::begin(sections), std::end(sections), [frame](const auto& s) { return s.rest == frame; });
}

}  // namespace

bool vocabularyOpen(stage::Stage& stage) {
    const int frame = frameOf(stage, names::kVocabulary);
    const auto& sections = vocabulary::names::kSections;
    return std::any_of(std::begin(sections), std::end(sections), [frame](const auto& s) { return s.open == frame; });
}

bool anyPanelOut(stage::Stage& stage) {
    if (!vocabularyAtRest(stage)) return true;
    return std::any_of(std::begin(names::kPanels), std::end(names::kPanels), [&stage](const names::Panel& panel) {
        return frameOf(stage, panel.path) > panel.rest;
    });
}

}  // namespace practice
