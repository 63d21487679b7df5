// Writing JSON text: string escapes and numbers as the simulator's answers need them.
#pragma once

#include <string>
#include <string_view>

namespace platform::json {

// `text` as a JSON string literal, quotes included (UTF-8 passes through; control
// characters, quotes and backslashes are escaped).
std::string quote(std::string_view text);
// A number in its shortest round-trip form; integers without a fraction.
std::string number(double value);

}  // namespace platform::json
