// The text engine of the painter a program is linked with: pango's layout on the desktop
// (render/cairo), the breaking over the browser's measures on the web. Code that asks where a
// point falls in a text, without a renderer at hand (the pointer's routing), lays it out
// here, as that painter draws it.
#pragma once

#include "render/text_layout.h"

namespace render {

// Defined by the painter's library; one engine for the whole program, used on the logic thread.
TextLayoutEngine& textEngine();

}  // namespace render
