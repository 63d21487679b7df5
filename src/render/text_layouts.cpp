// Keeping layouts per clip, and placing each in its box.
#include "render/text_layouts.h"

#include <algorithm>

namespace render {

void placeInBox(LaidText& entry) {
    const stage::TextDef& def = *entry.def;
    const TextBox ink = entry.layout->ink();
    const TextBox logical = entry.layout->logical();
    entry.offsetX = 0;
    entry.offsetY = 0;
    const std::vector<TextLine>& lines = entry.layout->lines();
    if (def.input && !def.wrap && !lines.empty())
        entry.offsetY = std::max(0.0, (def.h - lines.front().logical.h) / 2);
    if (!def.wrap) {
        const double width = logical.w;
        if (def.align == stage::TextAlign::Center) entry.offsetX = (def.w - width) / 2;
        if (def.align == stage::TextAlign::Right) entry.offsetX = def.w - width;
    }
    const double left = entry.offsetX + ink.x;
    const double top = entry.offsetY + ink.y;
    const double right = left + ink.w;
    const double bottom = top + ink.h;
    entry.overflows = ink.w > 0 && (left < 0 || top < 0 || right > def.w || bottom > def.h);
}

LaidText& TextLayouts::layoutFor(stage::ClipId clip, const stage::TextDef& def, const std::string& text) {
    LaidText& entry = layouts_[key(clip)];
    entry.used = true;
    if (entry.layout && entry.def == &def && entry.text == text) return entry;
    entry.def = &def;
    entry.text = text;
    entry.look = nextLook_++;
    entry.layout = engine_.layOut(def, text);
    placeInBox(entry);
    return entry;
}

const LaidText& TextLayouts::at(stage::ClipId clip) const { return layouts_.at(key(clip)); }

void TextLayouts::sweep() {
    std::erase_if(layouts_, [](const auto& entry) { return !entry.second.used; });
    for (auto& [clip, entry] : layouts_) entry.used = false;
}

}  // namespace render
