// A message the learner must see before the course ends: a box on the desktop with the text
// and a button to close it.
#pragma once

#include <string>

namespace sdl {

// Shows the box and returns once it is closed; returns at once where no display can show
// one (no desktop, or SDL's dummy video driver).
void showErrorBox(const std::string& title, const std::string& text);

}  // namespace sdl
