// The running state of one clip: playhead, flags, colour, children and handlers. Owned by the
// stage's clip pool; everything outside the stage reaches it through ClipRef.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stage/clip_ref.h"
#include "stage/events.h"
#include "stage/script_book.h"
#include "stage/symbol.h"

namespace stage {

struct WiredHandler {
    EventType type;
    HandlerId id;
    Handler handler;
};

struct ChildSlot {
    std::uint32_t placement;  // index into the parent symbol's placements
    ClipId clip;
};

struct Clip {
    std::uint32_t generation = 0;
    bool alive = false;

    const Symbol* symbol = nullptr;
    const Placement* placement = nullptr;  // nullptr for the root
    const FrameActions* actions = nullptr;
    // Frames on which some child arrives or leaves: advancing onto any other frame leaves the
    // children as they are, so a tick need not look at them.
    const std::vector<int>* childBoundaries = nullptr;
    // Frames on which a placement of any kind begins or ends, and whether a placement's
    // transform moves: where advancing may change what is drawn.
    const std::vector<int>* drawnBoundaries = nullptr;
    bool animated = false;
    // Frames on whose entry a keyed placement's transform moves (between its first and last
    // keys): only there does an animated clip's advance change what is drawn.
    const std::vector<FrameSpan>* moving = nullptr;
    // Whether wrapping from the last frame to frame 1 brings or takes a child, or may change
    // what is drawn: a placement held by one of the two frames and not the other.
    bool wrapChangesChildren = false;
    bool wrapChangesDrawn = false;
    ClipId self;
    ClipId parent;

    int frame = 1;
    bool playing = true;
    bool visible = true;
    bool handCursor = false;
    bool passThrough = false;
    bool entryPending = false;  // entered a frame this tick; its action has not yet run
    // How many clips of this subtree, itself included, play over more than one frame. A tick
    // only walks into subtrees where something plays.
    std::uint32_t activeBelow = 0;
    ColorTransform color;

    std::vector<ChildSlot> children;  // sorted by placement, so in display order
    std::vector<WiredHandler> handlers;
    std::string text;                 // text fields
    TextSpan highlight;               // texts: the part marked for the reader, if any
    std::vector<WordMark> wordMarks;  // texts: the words judged heard or missed, if any
    double sliderValue = 0;           // sliders
};

}  // namespace stage
