// Colour levels applied one after the other, each limited to 0..255, to single colours and to
// gradients (where the limits make the result piecewise linear between stops).
#include "render/color_chain.h"

#include <algorithm>

namespace render {

namespace {

Channels applyLevel(const ColorLevel& level, const Channels& c) {
    const stage::ColorTransform& t = level.color;
    using stage::ColorTransform;
    return {ColorTransform::channel(c[0], t.rm, t.ro), ColorTransform::channel(c[1], t.gm, t.go),
            ColorTransform::channel(c[2], t.bm, t.bo), ColorTransform::channel(c[3], t.am, t.ao) * level.alpha};
}

Channels between(const Channels& a, const Channels& b, double s) {
    Channels out;
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = a[k] + (b[k] - a[k]) * s;
    return out;
}

// Where, as a fraction of the way from `a` to `b`, the level's unlimited result of some
// channel crosses 0 or 255.
void limitCrossings(const ColorLevel& level, const Channels& a, const Channels& b, std::vector<double>& out) {
    const stage::ColorTransform& t = level.color;
    const std::array<double, 4> multiplier{t.rm, t.gm, t.bm, t.am};
    const std::array<double, 4> offset{t.ro, t.go, t.bo, t.ao};
    for (std::size_t k = 0; k < a.size(); ++k) {
        const double from = a[k] * multiplier[k] + offset[k];
        const double to = b[k] * multiplier[k] + offset[k];
        for (const double limit : {0.0, 255.0}) {
            if ((from - limit) * (to - limit) < 0) out.push_back((limit - from) / (to - from));
        }
    }
}

}  // namespace

Channels channelsOf(stage::Rgba color) {
    return {double(color.r), double(color.g), double(color.b), double(color.a)};
}

bool ColorChain::opacityOnly() const {
    return std::all_of(levels_, levels_ + count_, [](const ColorLevel& level) { return level.opacityOnly(); });
}

double ColorChain::opacity() const {
    double product = 1;
    for (std::size_t i = 0; i < count_; ++i) product *= levels_[i].alpha;
    return product;
}

Channels ColorChain::map(Channels authored) const {
    for (std::size_t i = 0; i < count_; ++i) authored = applyLevel(levels_[i], authored);
    return authored;
}

Channels ColorChain::map(stage::Rgba authored) const { return map(channelsOf(authored)); }

std::vector<MappedStop> ColorChain::mapStops(const std::vector<stage::GradientStop>& stops) const {
    std::vector<MappedStop> points;
    points.reserve(stops.size());
    for (const stage::GradientStop& stop : stops) points.push_back({stop.offset, channelsOf(stop.color)});

    std::vector<MappedStop> refined;
    std::vector<double> cuts;
    for (std::size_t i = 0; i < count_; ++i) {
        const ColorLevel& level = levels_[i];
        refined.clear();
        for (std::size_t p = 0; p < points.size(); ++p) {
            refined.push_back(points[p]);
            if (p + 1 == points.size()) break;
            const MappedStop& a = points[p];
            const MappedStop& b = points[p + 1];
            cuts.clear();
            limitCrossings(level, a.color, b.color, cuts);
            std::sort(cuts.begin(), cuts.end());
            for (const double s : cuts)
                refined.push_back({a.offset + (b.offset - a.offset) * s, between(a.color, b.color, s)});
        }
        for (MappedStop& point : refined) point.color = applyLevel(level, point.color);
        points.swap(refined);
    }
    return points;
}

bool ColorChain::operator==(const ColorChain& other) const {
    return count_ == other.count_ && std::equal(levels_, levels_ + count_, other.levels_);
}

}  // namespace render
