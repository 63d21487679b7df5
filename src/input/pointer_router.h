// The pointer on the stage: hover (pointer enters and leaves, outermost first in, innermost
// first out), the hand cursor, taps (a press and release on the same control), dragging a
// slider's thumb, and which text field has the keyboard. Mouse and touch both come here, in
// stage coordinates.
#pragma once

#include <optional>
#include <vector>

#include "stage/stage.h"

namespace input {

class PointerRouter {
public:
    explicit PointerRouter(stage::Stage& stage) : stage_(stage) {}

    // The pointer moved to a stage point (mouse motion, or a finger touching down or moving).
    void moveTo(double x, double y);
    void press(double x, double y);
    void release(double x, double y);
    // The pointer left the window, or a finger lifted: everything hovered is left.
    void leaveAll();

    bool handCursor();
    // The text field that took the last tap, if it is still on the stage.
    std::optional<stage::ClipRef> focusedField();
    bool focusChanged();

private:
    std::vector<stage::ClipId> chainAt(double x, double y);
    void hover(const std::vector<stage::ClipId>& chain);

    stage::Stage& stage_;
    std::vector<stage::ClipId> hovered_;  // innermost first
    std::optional<stage::ClipId> pressed_;
    std::optional<stage::ClipId> dragging_;
    std::optional<stage::ClipId> focus_;
    bool focusChanged_ = false;
};

}  // namespace input
