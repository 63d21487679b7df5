// The pointer on the stage: hover (pointer enters and leaves, outermost first in, innermost
// first out), the hand cursor, taps (a press and release on the same control), dragging a
// slider's thumb, drags that a clip under the press claims once the pointer has moved past a
// small threshold (the press is no tap then), the wheel, and which text field has the
// keyboard. Mouse and touch both come here, in stage coordinates.
#pragma once

#include <optional>
#include <vector>

#include "stage/stage.h"

namespace input {

class PointerRouter {
public:
    // How far, in stage pixels, a press may move and still be a tap.
    static constexpr double kDragThreshold = 16;

    explicit PointerRouter(stage::Stage& stage) : stage_(stage) {}

    // The pointer moved to a stage point (mouse motion, or a finger touching down or moving).
    void moveTo(double x, double y);
    void press(double x, double y);
    void release(double x, double y);
    // The mouse wheel turned over a stage point, `notches` positive toward the learner.
    void wheel(double x, double y, double notches);
    // The pointer left the window, or a finger lifted: everything hovered is left.
    void leaveAll();

    bool handCursor();
    // The text field that took the last tap, if it is still on the stage.
    std::optional<stage::ClipRef> focusedField();
    bool focusChanged();

private:
    std::vector<stage::ClipId> chainAt(double x, double y);
    void hover(const std::vector<stage::ClipId>& chain);
    // Whether the press became a drag a clip claimed, told of the pointer's move to y.
    bool pan(double x, double y);

    stage::Stage& stage_;
    std::vector<stage::ClipId> hovered_;  // innermost first
    std::optional<stage::ClipId> pressed_;
    std::optional<stage::ClipId> dragging_;  // a slider
    std::optional<stage::ClipId> panning_;   // the clip that claimed the drag
    double pressX_ = 0;
    double pressY_ = 0;
    double lastY_ = 0;  // where the claimed drag was last told the pointer stood
    std::optional<stage::ClipId> focus_;
    bool focusChanged_ = false;
};

}  // namespace input
