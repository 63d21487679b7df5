// Hover chains, taps, slider drags, claimed drags, the wheel and text-field focus from the renderer's hit testing.
#include "input/pointer_router.h"

#include <algorithm>
#include <cmath>

#include "render/hit_test.h"

namespace input {

namespace {

bool contains(const std::vector<stage::ClipId>& chain, stage::ClipId id) {
    return std::find(chain.begin(), chain.end(), id) != chain.end();
}

}  // namespace

std::vector<stage::ClipId> PointerRouter::chainAt(double x, double y) {
    std::vector<stage::ClipId> chain;
    const auto hit = render::hitTest(stage_, x, y);
    for (const stage::Clip* clip = hit ? stage_.get(*hit) : nullptr; clip; clip = stage_.get(clip->parent))
        if (clip->placement) chain.push_back(clip->self);  // the root is not a control
    return chain;
}

void PointerRouter::hover(const std::vector<stage::ClipId>& chain) {
    const std::vector<stage::ClipId> before = hovered_;
    hovered_ = chain;
    for (const stage::ClipId id : before)
        if (!contains(chain, id) && stage_.get(id)) stage_.pointerLeave(stage::ClipRef(&stage_, id));
    for (auto id = chain.rbegin(); id != chain.rend(); ++id)
        if (!contains(before, *id) && stage_.get(*id)) stage_.pointerEnter(stage::ClipRef(&stage_, *id));
}

void PointerRouter::moveTo(double x, double y) {
    if (dragging_) {
        if (const auto value = render::sliderValueAt(stage_, *dragging_, x, y))
            stage_.dragThumb(stage::ClipRef(&stage_, *dragging_), *value);
        return;
    }
    if (pan(x, y)) return;
    hover(chainAt(x, y));
}

bool PointerRouter::pan(double x, double y) {
    if (!panning_ && pressed_ && std::hypot(x - pressX_, y - pressY_) > kDragThreshold && stage_.get(*pressed_)) {
        if (const auto claimer = stage_.dragClaimer(stage::ClipRef(&stage_, *pressed_))) {
            panning_ = claimer->id();
            pressed_.reset();
            lastY_ = pressY_;
        }
    }
    if (!panning_) return false;
    if (!stage_.get(*panning_)) {
        panning_.reset();  // the claimer left the stage: the rest of the press goes nowhere
        return true;
    }
    const double dy = y - lastY_;
    lastY_ = y;
    if (dy != 0) stage_.drag(stage::ClipRef(&stage_, *panning_), dy);
    return true;
}

void PointerRouter::wheel(double x, double y, double notches) {
    const std::vector<stage::ClipId> chain = chainAt(x, y);
    if (!chain.empty()) stage_.wheel(stage::ClipRef(&stage_, chain.front()), notches);
}

void PointerRouter::press(double x, double y) {
    hover(chainAt(x, y));
    pressed_.reset();
    const std::optional<stage::ClipId> before = focus_;
    focus_.reset();
    if (hovered_.empty()) {
        focusChanged_ = focusChanged_ || before != focus_;
        return;
    }
    const stage::ClipId target = hovered_.front();
    pressed_ = target;
    pressX_ = x;
    pressY_ = y;
    const stage::Clip* clip = stage_.get(target);
    if (clip->symbol->kind == stage::SymbolKind::Slider) {
        dragging_ = target;
        moveTo(x, y);
    } else if (clip->symbol->kind == stage::SymbolKind::Text && clip->symbol->text.input) {
        focus_ = target;
    }
    focusChanged_ = focusChanged_ || before != focus_;
}

void PointerRouter::release(double x, double y) {
    // Lifted far from the press with no move between, the press is a drag all the same.
    const bool panned = !dragging_ && pan(x, y);
    const std::optional<stage::ClipId> pressed = pressed_;
    pressed_.reset();
    if (dragging_ || panned) {
        dragging_.reset();
        panning_.reset();
        hover(chainAt(x, y));
        return;
    }
    hover(chainAt(x, y));
    if (pressed && !hovered_.empty() && hovered_.front() == *pressed && stage_.get(*pressed)) {
        // A tap on a text tells which character it landed on (a word to say, say).
        const bool text = stage_.get(*pressed)->symbol->kind == stage::SymbolKind::Text;
        stage_.click(stage::ClipRef(&stage_, *pressed), text ? render::textIndexAt(stage_, *pressed, x, y) : std::nullopt);
    }
}

void PointerRouter::leaveAll() {
    dragging_.reset();
    panning_.reset();
    pressed_.reset();
    hover({});
}

bool PointerRouter::handCursor() {
    return std::any_of(hovered_.begin(), hovered_.end(), [this](stage::ClipId id) {
        const stage::Clip* clip = stage_.get(id);
        return clip && clip->handCursor && stage_.takesPointer(stage::ClipRef(&stage_, id));
    });
}

std::optional<stage::ClipRef> PointerRouter::focusedField() {
    if (!focus_ || !stage_.get(*focus_)) return std::nullopt;
    return stage::ClipRef(&stage_, *focus_);
}

bool PointerRouter::focusChanged() {
    const bool changed = focusChanged_;
    focusChanged_ = false;
    return changed;
}

}  // namespace input
