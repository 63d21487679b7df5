// Pointer events through the pointer router; the text of a field that takes the keyboard is
// copied into the editor then, and every edit is written back to the field at once, so the
// field on the stage always holds what the learner sees.
#include "input/input_router.h"

#include <array>
#include <utility>

namespace input {

namespace {

// An editor on the field's text, with the caret at its end and the field's limit.
TextEntry entryOf(stage::ClipRef field) {
    const std::string& text = field.text();
    return TextEntry{text, text.size(), field.symbol().text.limit};
}

}  // namespace

std::optional<EditKey> editKeyNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, EditKey>, 6> kKeys = {{
        {"backspace", EditKey::Backspace},
        {"delete", EditKey::Delete},
        {"left", EditKey::Left},
        {"right", EditKey::Right},
        {"home", EditKey::Home},
        {"end", EditKey::End},
    }};
    for (const auto& [known, key] : kKeys)
        if (name == known) return key;
    return std::nullopt;
}

void InputRouter::moveTo(double x, double y) {
    pointer_.moveTo(x, y);
    afterPointer();
}

void InputRouter::press(double x, double y) {
    pointer_.press(x, y);
    afterPointer();
}

void InputRouter::release(double x, double y) {
    pointer_.release(x, y);
    afterPointer();
}

void InputRouter::tap(double x, double y) {
    press(x, y);
    release(x, y);
    leaveAll();
}

void InputRouter::leaveAll() {
    pointer_.leaveAll();
    afterPointer();
}

void InputRouter::afterPointer() {
    if (!pointer_.focusChanged()) return;
    focusChanged_ = true;
    if (const auto field = pointer_.focusedField()) entry_ = entryOf(*field);
}

bool InputRouter::type(std::string_view text) {
    const auto field = pointer_.focusedField();
    if (!field) return false;
    TextEntry& entry = entryFor(*field);
    entry.insert(text);
    field->setText(entry.text);
    return true;
}

bool InputRouter::edit(EditKey key) {
    const auto field = pointer_.focusedField();
    if (!field) return false;
    TextEntry& entry = entryFor(*field);
    if (entry.press(key)) field->setText(entry.text);
    return true;
}

TextEntry& InputRouter::entryFor(stage::ClipRef field) {
    if (field.text() != entry_.text) entry_ = entryOf(field);
    return entry_;
}

std::optional<FieldFocus> InputRouter::focus() {
    const auto field = pointer_.focusedField();
    if (!field) return std::nullopt;
    return FieldFocus{field->id(), entryFor(*field).caret};
}

bool InputRouter::focusChanged() {
    const bool changed = focusChanged_;
    focusChanged_ = false;
    return changed;
}

}  // namespace input
