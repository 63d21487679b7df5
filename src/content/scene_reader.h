// Reading scene files into symbols. Placements name their symbols before all files are read;
// those names are kept as references and resolved once every file is in.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "content/diagnostics.h"
#include "content/package_paths.h"

namespace content {

// A placement whose symbol is named but not yet looked up.
struct SymbolReference {
    stage::Symbol* holder = nullptr;
    std::size_t placement = 0;
    std::string symbol;
    SourceLocation where;
};

struct SceneState {
    Package& package;
    Diagnostics& diagnostics;
    std::vector<SymbolReference> references;
    // Symbols, tables and sounds whose definitions were refused: uses of them are not
    // reported again.
    std::set<std::string, std::less<>> refusedSymbols;
    std::set<std::string, std::less<>> refusedTables;
    std::set<std::string, std::less<>> refusedSounds;
};

// Reads one scene file; the package's tables and sounds must be read already.
void readSceneFile(const InsidePath& file, SceneState& state);

}  // namespace content
