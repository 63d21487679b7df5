// What a learner's pointer and keyboard do to the stage, the same in the window and in the
// simulator: hover, taps, slider drags, claimed drags, the wheel and the hand cursor through
// the pointer router, and typing into the text field that the last tap gave the keyboard.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "input/pointer_router.h"
#include "input/text_entry.h"
#include "stage/stage.h"

namespace input {

// The field that has the keyboard and where its caret stands, for drawing the caret.
struct FieldFocus {
    stage::ClipId field;
    std::size_t caret = 0;  // a byte index into the field's text
};

// The editing key a key name stands for ("backspace", "delete", "left", "right", "home",
// "end"), or nullopt for any other key.
std::optional<EditKey> editKeyNamed(std::string_view name);

class InputRouter {
public:
    explicit InputRouter(stage::Stage& stage) : pointer_(stage) {}

    // Stage coordinates.
    void moveTo(double x, double y);
    void press(double x, double y);
    void release(double x, double y);
    // A finger that touches down and lifts at one point.
    void tap(double x, double y);
    // The mouse wheel turned over a stage point, `notches` positive toward the learner.
    void wheel(double x, double y, double notches) { pointer_.wheel(x, y, notches); }
    // The pointer left the window, or a finger lifted: nothing stays hovered.
    void leaveAll();

    // Typed text goes into the field with the keyboard; false when no field has it.
    bool type(std::string_view text);
    // An editing key edits the field with the keyboard; false when no field has it, and the
    // key then belongs to the stage.
    bool edit(EditKey key);

    bool handCursor() { return pointer_.handCursor(); }
    std::optional<FieldFocus> focus();
    // Whether the keyboard moved to another field, or to none, since the last call.
    bool focusChanged();

private:
    void afterPointer();
    // The editor, brought up to date when the behaviour set the field's text meanwhile.
    TextEntry& entryFor(stage::ClipRef field);

    PointerRouter pointer_;
    TextEntry entry_;
    bool focusChanged_ = false;
};

}  // namespace input
