// Editing the text of a focused text field: typed text inserted at the caret, and the caret
// keys. Works on UTF-8, moving and deleting whole characters, and keeps the text within the
// field's limit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace input {

enum class EditKey { Backspace, Delete, Left, Right, Home, End };

struct TextEntry {
    std::string text;
    std::size_t caret = 0;  // a byte index at a character boundary
    std::size_t limit = 0;  // the most characters the text may hold; 0: no limit

    // Inserts what fits of `typed` under the limit; the rest of it is cut off.
    void insert(std::string_view typed);
    // Returns whether the text changed.
    bool press(EditKey key);
};

}  // namespace input
