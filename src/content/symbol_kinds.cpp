// One table of kind names, read both ways.
#include "content/symbol_kinds.h"

#include <array>
#include <utility>

namespace content {

namespace {

// Translates between symbol kinds and their words by searching one short table, so both directions
// agree as long as each kind and each word stands in it once.
constexpr std::array<std::pair<stage::SymbolKind, std::string_view>, 6> kKinds{{
    {stage::SymbolKind::Clip, "clip"},
    {stage::SymbolKind::Button, "button"},
    {stage::SymbolKind::Drawing, "drawing"},
    {stage::SymbolKind::Text, "text"},
    {stage::SymbolKind::Slider, "slider"},
    {stage::SymbolKind::Bitmap, "bitmap"},
}};

}  // namespace

std::string_view kindName(stage::SymbolKind kind) {
    for (const auto& [known, name] : kKinds) {
        if (known == kind) return name;
    }
    // Reached for a kind without a table row; `kindNamed` does not accept this word.
    return "symbol";
}

// The match is exact, so "Clip" gives nullopt.
std::optional<stage::SymbolKind> kindNamed(std::string_view word) {
    for (const auto& [kind, name] : kKinds) {
        if (name == word) return kind;
    }
    return std::nullopt;
}

}  // namespace content
