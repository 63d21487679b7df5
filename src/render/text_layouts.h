// Text laid out by the painter's text engine, kept per live text clip while its text and style
// stay the same, so a frame lays out only the texts that changed. Layout happens in stage
// units, so the same text breaks the same way at every window size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "render/text_layout.h"
#include "stage/clip_ref.h"
#include "stage/symbol.h"

namespace render {

struct LaidText {
    const stage::TextDef* def = nullptr;
    std::string text;
    std::unique_ptr<TextLayout> layout;
    std::uint64_t look = 0;  // differs whenever the laid-out text differs
    double offsetX = 0;      // where the layout starts inside the box, for unwrapped alignment
    double offsetY = 0;      // how far down: a field the learner types one line into centres it
    bool overflows = false;  // some ink falls outside the box, so drawing must clip to it
    bool used = false;
};

// Places a fresh layout of `def` in its box: the offset of unwrapped aligned text, the line of
// a one-line input field centred in its height (a finger's tall field, a line of text), and
// whether its ink leaves the box.
void placeInBox(LaidText& entry);

class TextLayouts {
public:
    explicit TextLayouts(TextLayoutEngine& engine) : engine_(engine) {}

    // The layout of `text` in `def`'s box for the text clip `clip`, made when anything changed.
    LaidText& layoutFor(stage::ClipId clip, const stage::TextDef& def, const std::string& text);
    // The layout made for `clip` in this frame.
    const LaidText& at(stage::ClipId clip) const;
    // Drops the layouts of clips not drawn since the last sweep.
    void sweep();

private:
    static std::uint64_t key(stage::ClipId clip) { return (std::uint64_t(clip.index) << 32) | clip.generation; }

    TextLayoutEngine& engine_;
    std::unordered_map<std::uint64_t, LaidText> layouts_;
    std::uint64_t nextLook_ = 1;
};

}  // namespace render
