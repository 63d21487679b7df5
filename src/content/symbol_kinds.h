// The words that name symbol kinds in scene files and in messages.
#pragma once

#include <optional>
#include <string_view>

#include "stage/symbol.h"

namespace content {

std::string_view kindName(stage::SymbolKind kind);
std::optional<stage::SymbolKind> kindNamed(std::string_view word);

}  // namespace content
