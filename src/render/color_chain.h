// The colour transforms and opacities that lie over one drawn thing, innermost clip first,
// and their exact effect on its colours and gradients: every level maps each channel to
// authored * multiplier + offset, limited to 0..255, before the next level out sees it.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "stage/symbol.h"

namespace render {

// One clip's contribution: its colour transform, then the opacity it is placed with.
struct ColorLevel {
    stage::ColorTransform color;
    double alpha = 1;

    bool operator==(const ColorLevel&) const = default;
    bool identity() const { return alpha == 1 && color == stage::ColorTransform{}; }
    bool opacityOnly() const { return color == stage::ColorTransform{}; }
};

// Red, green, blue and alpha as reals in 0..255, not premultiplied.
using Channels = std::array<double, 4>;

struct MappedStop {
    double offset = 0;
    Channels color{};
};

// A view over levels stored elsewhere, innermost first.
class ColorChain {
public:
    ColorChain() = default;
    ColorChain(const ColorLevel* innermost, std::size_t count) : levels_(innermost), count_(count) {}

    bool empty() const { return count_ == 0; }
    const ColorLevel* begin() const { return levels_; }
    const ColorLevel* end() const { return levels_ + count_; }
    // True when no level changes colours, only opacity.
    bool opacityOnly() const;
    // The product of the levels' opacities and alpha multipliers, for an opacity-only chain.
    double opacity() const;

    Channels map(Channels authored) const;
    Channels map(stage::Rgba authored) const;
    // Stops whose linear interpolation equals the transformed gradient at every offset: where
    // a level's limits cut into the span between two stops, a stop is added at the cut.
    std::vector<MappedStop> mapStops(const std::vector<stage::GradientStop>& stops) const;

    bool operator==(const ColorChain& other) const;

private:
    const ColorLevel* levels_ = nullptr;
    std::size_t count_ = 0;
};

Channels channelsOf(stage::Rgba color);

}  // namespace render
