// Quiet ticks: how far the frame clock may run with nothing a learner can see or hear
// changing, and running that far at once. A clip that loops over frames alike (a timer
// between its ends, a background that only keeps time) lets the clock sleep; its frame
// number is still the one that ticking would have given it, since skipping computes it.
#include <algorithm>
#include <limits>

#include "stage/stage.h"

namespace stage {

namespace {

constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

// Ticks until a clip playing on `frame` of `count` frames (wrapping after the last) enters
// one of the sorted `frames` from `lowest` to `count`; kNever when it never does.
std::uint64_t ticksToAny(const std::vector<int>& frames, int frame, int count, int lowest) {
    const auto after = std::upper_bound(frames.begin(), frames.end(), frame);
    if (after != frames.end() && *after <= count) return static_cast<std::uint64_t>(*after - frame);
    const auto first = std::lower_bound(frames.begin(), frames.end(), lowest);
    if (first != frames.end() && *first <= frame) return static_cast<std::uint64_t>(count - frame + *first);
    return kNever;
}

std::uint64_t ticksToFrame(int target, int frame, int count) {
    return static_cast<std::uint64_t>(target > frame ? target - frame : count - frame + target);
}

std::uint64_t ticksToAction(const Clip& clip) {
    if (!clip.actions) return kNever;
    const int count = clip.symbol->frameCount;
    const int next = clip.actions->firstAfter(clip.frame);
    if (next != 0 && next <= count) return static_cast<std::uint64_t>(next - clip.frame);
    const int first = clip.actions->firstAfter(0);
    return first != 0 && first <= clip.frame ? ticksToFrame(first, clip.frame, count) : kNever;
}

// Sounding now counts as meeting a sound at once: the timeline sound follows the playhead.
std::uint64_t ticksToSound(const Clip& clip) {
    const std::vector<SoundSegment>& sounds = clip.symbol->sounds;
    if (sounds.empty()) return kNever;
    if (clip.symbol->soundAt(clip.frame)) return 0;
    const auto byStart = [](int frame, const SoundSegment& segment) { return frame < segment.span.first; };
    const auto next = std::upper_bound(sounds.begin(), sounds.end(), clip.frame, byStart);
    const int count = clip.symbol->frameCount;
    if (next != sounds.end() && next->span.first <= count)
        return static_cast<std::uint64_t>(next->span.first - clip.frame);
    return ticksToFrame(sounds.front().span.first, clip.frame, count);
}

// Frame 1 is left out of the boundaries: whether wrapping onto it changes anything is known
// apart, from the placements that the last frame and frame 1 hold.
std::uint64_t ticksToChildChange(const Clip& clip) {
    const int count = clip.symbol->frameCount;
    const std::uint64_t boundary = ticksToAny(*clip.childBoundaries, clip.frame, count, 2);
    return clip.wrapChangesChildren ? std::min(boundary, ticksToFrame(1, clip.frame, count)) : boundary;
}

std::uint64_t ticksToDrawnChange(const Clip& clip) {
    const int count = clip.symbol->frameCount;
    std::uint64_t change = ticksToAny(*clip.drawnBoundaries, clip.frame, count, 2);
    if (clip.wrapChangesDrawn) change = std::min(change, ticksToFrame(1, clip.frame, count));
    // A clip has few keyed placements, however many frames it has.
    for (const FrameSpan& moving : *clip.moving)
        change = std::min(change, moving.contains(clip.frame + 1) ? 1 : ticksToFrame(moving.first, clip.frame, count));
    return change;
}

}  // namespace

// Every clip that plays over more than one frame, with whether it and all its containers are
// shown; the walk goes only where something plays.
template <class Visit>
void Stage::visitPlaying(const Clip& clip, bool shown, Visit& visit) const {
    shown = shown && clip.visible;
    if (clip.playing && clip.symbol->frameCount > 1) visit(clip, shown);
    for (const ChildSlot& slot : clip.children) {
        const Clip* child = get(slot.clip);
        if (child && child->activeBelow > 0) visitPlaying(*child, shown, visit);
    }
}

std::uint64_t Stage::quietTicks(std::uint64_t most) const {
    const Clip* root = get(root_);
    if (!root || root->activeBelow == 0) return most;
    std::uint64_t quiet = most;
    auto visit = [&quiet](const Clip& clip, bool shown) {
        // The tick that enters the first frame that matters is the first one that is not quiet.
        std::uint64_t meets = std::min({ticksToAction(clip), ticksToSound(clip), ticksToChildChange(clip)});
        // What a hidden clip draws is seen by no one; skipping past it still tells the renderer.
        if (shown) meets = std::min(meets, ticksToDrawnChange(clip));
        if (meets != kNever) quiet = std::min(quiet, meets == 0 ? 0 : meets - 1);
    };
    visitPlaying(*root, true, visit);
    return quiet;
}

std::uint64_t Stage::skipQuietTicks(std::uint64_t most) {
    const std::uint64_t count = quietTicks(most);
    Clip* root = get(root_);
    if (count == 0 || !root) return 0;
    ticks_ += count;
    if (root->activeBelow == 0) return count;
    bool drawnChange = false;
    auto visit = [this, count, &drawnChange](const Clip& playing, bool) {
        Clip& clip = *get(playing.self);
        drawnChange = drawnChange || ticksToDrawnChange(clip) <= count;
        const auto frames = static_cast<std::uint64_t>(clip.symbol->frameCount);
        clip.frame = static_cast<int>((static_cast<std::uint64_t>(clip.frame - 1) + count) % frames) + 1;
    };
    visitPlaying(*root, true, visit);
    if (drawnChange) touch();
    return count;
}

}  // namespace stage
