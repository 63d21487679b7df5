// What the root can put on the stage at once, bounded before anything is built: how deeply
// clips nest inside each other, and how many clips stand on the stage together. A package
// past either bound is refused, so the runtime never nests past a depth it can walk and
// never builds more clips than memory holds.
#pragma once

#include "content/diagnostics.h"
#include "content/package.h"

#include <string>
#include <vector>

namespace content {

// Clips inside clips, the root counting as the first level. The course nests a dozen.
inline constexpr int kMostNestingLevels = 200;
// Clips on the stage at once, in the frames that hold the most. The course has a few hundred.
inline constexpr long kMostClipsOnStage = 100000;

struct StageExtent {
    int depth = 0;   // levels of clips, the root counting as one
    long clips = 0;  // clips at once, in the frames that hold the most; capped just past the bound
    std::vector<std::string> deepest;  // the first symbols of the deepest chain, from the root
};

// The extent of what the root can put on the stage. Call only once the references are
// resolved and free of cycles.
StageExtent measureStage(const Package& package);
// Reports the root's nesting and clip count when either passes its bound.
void checkStageBounds(const Package& package, Diagnostics& diagnostics);

}  // namespace content
