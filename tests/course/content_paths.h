// Paths from the root to the content the tests drive, joined from the subsystems' own names, so
// that a clip renamed in the package is renamed in one header and the tests follow it.
#pragma once

#include <string>
#include <string_view>

#include "app/names.h"
#include "behaviour/root_controls.h"
#include "conversation/names.h"
#include "grammar/names.h"
#include "lessons/names.h"
#include "practice/names.h"
#include "quiz/names.h"
#include "recorder/names.h"
#include "vocabulary/names.h"

namespace course::testing {

inline std::string childPath(std::string_view parent, std::string_view child) {
    return std::string(parent) + "/" + std::string(child);
}
inline std::string aboutExitPath() { return childPath(app::names::kAboutPanel, app::names::kAboutExit); }
inline std::string recorderPath(std::string_view child) { return childPath(recorder::names::kPanel, child); }
inline std::string grammarExitPath() {
    return childPath(grammar::names::boardChild(grammar::names::kExitHolder), grammar::names::kExit);
}
inline std::string volumeSliderPath() { return childPath(app::names::kVolumeClip, app::names::kVolumeSlider); }
// A command line of the simulator: a verb and the path it acts on ("click " + path).
inline std::string command(std::string_view verb, std::string_view path) {
    return std::string(verb) + " " + std::string(path);
}

}  // namespace course::testing
