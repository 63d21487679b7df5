// Text laid out by pango, kept per live text clip while its text and style stay the same, so
// a frame lays out only the texts that changed. Layout happens in stage units with unhinted
// metrics, so the same text breaks the same way at every window size.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include <pango/pangocairo.h>

#include "render/owned.h"
#include "stage/clip_ref.h"
#include "stage/symbol.h"

namespace render {

struct TextLayout {
    const stage::TextDef* def = nullptr;
    std::string text;
    Owned<PangoLayout> layout;
    std::uint64_t look = 0;  // differs whenever the laid-out text differs
    double offsetX = 0;      // where the layout starts inside the box, for unwrapped alignment
    bool overflows = false;  // some ink falls outside the box, so drawing must clip to it
    bool used = false;
};

class TextLayouts {
public:
    TextLayouts();

    // The layout of `text` in `def`'s box for the text clip `clip`, made when anything changed.
    TextLayout& layoutFor(stage::ClipId clip, const stage::TextDef& def, const std::string& text);
    // The layout made for `clip` in this frame.
    const TextLayout& at(stage::ClipId clip) const;
    // Drops the layouts of clips not drawn since the last sweep.
    void sweep();

private:
    static std::uint64_t key(stage::ClipId clip) { return (std::uint64_t(clip.index) << 32) | clip.generation; }
    void layOut(TextLayout& entry) const;

    Owned<PangoContext> context_;
    std::unordered_map<std::uint64_t, TextLayout> layouts_;
    std::uint64_t nextLook_ = 1;
};

}  // namespace render
