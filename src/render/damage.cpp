// Matching items of two frames by key and gathering the pixels where they differ.
#include "render/damage.h"

#include <algorithm>

namespace render {

namespace {

// Drawn alike but perhaps for the marks on a text.
bool sameButMarks(const DisplayList& before, const DrawItem& a, const DisplayList& after, const DrawItem& b) {
    return a.kind == b.kind && a.primitive == b.primitive && a.symbol == b.symbol && a.matrix == b.matrix &&
           a.sliderValue == b.sliderValue && a.textLook == b.textLook && a.caret == b.caret &&
           a.bounds == b.bounds && before.chainOf(a) == after.chainOf(b);
}

bool sameMarks(const DrawItem& a, const DrawItem& b) {
    return a.highlight == b.highlight && a.wordMarks == b.wordMarks;
}

bool touches(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

void DamageRegion::add(PixelRect rect) {
    if (rect.empty()) return;
    for (std::size_t i = 0; i < rects_.size();) {
        if (touches(rects_[i], rect)) {
            rect = unite(rects_[i], rect);
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;  // the grown rectangle may now touch one already passed
        } else {
            ++i;
        }
    }
    if (rects_.size() < kMaxRects) {
        rects_.push_back(rect);
        return;
    }
    std::size_t best = 0;
    long growth = 0;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        const long grown = unite(rects_[i], rect).area() - rects_[i].area();
        if (i == 0 || grown < growth) {
            best = i;
            growth = grown;
        }
    }
    const PixelRect joined = unite(rects_[best], rect);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(best));
    add(joined);  // the union may reach others; merging them keeps the rectangles apart
}

long DamageRegion::area() const {
    long total = 0;
    for (const PixelRect& rect : rects_) total += rect.area();
    return total;
}

void DamageFinder::find(const DisplayList& before, DisplayList& after, DamageRegion& out,
                        std::vector<MarkChange>* marks) {
    if (marks) marks->clear();
    earlier_.clear();
    for (std::uint32_t i = 0; i < before.items.size(); ++i) earlier_.emplace(before.items[i].key, i);
    afterOf_.assign(before.items.size(), kUnmatched);
    // A matched item drawn above one it used to lie below changes what shows where they meet.
    std::uint32_t highestEarlier = 0;
    bool anyEarlier = false;
    for (std::uint32_t index = 0; index < after.items.size(); ++index) {
        DrawItem& item = after.items[index];
        item.still = false;
        const auto found = earlier_.find(item.key);
        if (found == earlier_.end()) {
            out.add(item.bounds);
            continue;
        }
        const DrawItem& was = before.items[found->second];
        afterOf_[found->second] = index;
        const bool inOrder = !anyEarlier || found->second > highestEarlier;
        highestEarlier = std::max(highestEarlier, found->second);
        anyEarlier = true;
        const bool alike = inOrder && sameButMarks(before, was, after, item);
        if (alike && sameMarks(was, item)) {
            item.still = true;
            continue;
        }
        if (alike && marks && item.kind == DrawItem::Kind::Text) {
            marks->push_back({found->second, index});
            continue;
        }
        out.add(was.bounds);
        out.add(item.bounds);
    }
    for (std::uint32_t i = 0; i < before.items.size(); ++i)
        if (afterOf_[i] == kUnmatched) out.add(before.items[i].bounds);
    for (ItemRun& run : after.runs)
        run.still = std::all_of(after.items.begin() + run.first, after.items.begin() + run.first + run.count,
                                [](const DrawItem& item) { return item.still; });
}

}  // namespace render
