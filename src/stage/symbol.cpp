// Look-ups on immutable symbol content: labels and sound by frame, transforms between keys,
// colour channels. Every look-up by frame is a binary search: tracks run to tens of thousands
// of frames.
#include "stage/symbol.h"

#include <algorithm>

namespace stage {

double ColorTransform::channel(double authored, double multiplier, double offset) {
    // Limited only at the end, so an intermediate value may leave the range: 200 * 1.5 - 100 gives
    // 200, where cutting 300 to 255 first would give 155.
    return std::clamp(authored * multiplier + offset, 0.0, 255.0);
}

namespace {

double between(double from, double to, double t) { return from + (to - from) * t; }

// Rotation is blended as a plain number, not the short way round: halfway from 350 to 10 is 180.
Transform interpolate(const Transform& from, const Transform& to, double t) {
    return Transform{between(from.x, to.x, t),
                     between(from.y, to.y, t),
                     between(from.scaleX, to.scaleX, t),
                     between(from.scaleY, to.scaleY, t),
                     between(from.rotation, to.rotation, t),
                     between(from.alpha, to.alpha, t)};
}

}  // namespace

Transform Placement::transformAt(int parentFrame) const {
    if (keys.empty()) return Transform{};
    auto after = std::upper_bound(keys.begin(), keys.end(), parentFrame,
                                  [](int frame, const TransformKey& key) { return frame < key.frame; });
    // Must come before std::prev, which has nothing to step back to from the first key.
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const TransformKey& before = *std::prev(after);
    // A key on the frame itself counts as before, so the divisor is above zero and t stays below
    // 1. Keys at 10 and 20 give 0.5 on frame 15.
    double t = double(parentFrame - before.frame) / double(after->frame - before.frame);
    return interpolate(before.value, after->value, t);
}

const std::string* Symbol::labelAt(int frame) const {
    auto found = std::lower_bound(labels.begin(), labels.end(), frame,
                                  [](const FrameLabel& label, int f) { return label.frame < f; });
    // The search stops at the first label on or after the frame, so with labels on 1 and 10, frame
    // 5 lands on 10 and must be turned down.
    if (found == labels.end() || found->frame != frame) return nullptr;
    return &found->name;
}

std::optional<int> Symbol::frameOfLabel(std::string_view name) const {
    // A linear scan, since labels are sorted by frame and not by name; that order makes the first
    // match the earliest frame.
    for (const FrameLabel& label : labels) {
        if (label.name == name) return label.frame;
    }
    return std::nullopt;
}

const SoundSegment* Symbol::soundAt(int frame) const {
    auto after = std::upper_bound(sounds.begin(), sounds.end(), frame,
                                  [](int f, const SoundSegment& s) { return f < s.span.first; });
    if (after == sounds.begin()) return nullptr;
    const SoundSegment& candidate = *std::prev(after);
    // The last segment starting at or before the frame may already have ended: with spans 1-10 and
    // 20-30, frame 15 picks the first and yields nullptr.
    return candidate.span.contains(frame) ? &candidate : nullptr;
}

}  // namespace stage
