// The pieces of the scene reader: the symbol being read, the readers of each kind's body and
// the checks made when a symbol ends. Internal to the loader.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/scene_reader.h"
#include "content/statement.h"

namespace content {

struct SymbolDraft {
    stage::Symbol& symbol;
    SourceLocation origin;
    std::vector<SourceLocation> labelLines;      // one for each label, in the order read
    std::vector<SourceLocation> placementLines;  // one for each placement
    std::vector<SourceLocation> soundLines;      // one for each sound segment
    std::optional<std::size_t> keyTarget;        // the placement that a `key` amends
    std::map<std::string, int> singleLines;      // statements given at most once, by line

    // Reports and returns false when the statement was already given in this symbol.
    bool once(Statement& statement);
};

void readClipStatement(Statement& statement, SymbolDraft& draft, SceneState& state);
void readDrawingStatement(Statement& statement, SymbolDraft& draft);
void readTextStatement(Statement& statement, SymbolDraft& draft);
void readSliderStatement(Statement& statement, SymbolDraft& draft);
void readBitmapStatement(Statement& statement, SymbolDraft& draft, SceneState& state);

// Reads `x= y= w= h= size= font= color= align=` and the flags `bold` and `nowrap`, where given.
void readTextStyle(Statement& statement, stage::TextDef& text);

// "unknown statement" or "does not belong in", for a statement the symbol's kind lacks.
void reportMisplaced(Statement& statement, const SymbolDraft& draft);

// Orders labels and sounds and checks what needs the whole body: one label per frame, sounds
// that do not overlap, instance names that do not stand twice on a frame, complete controls.
void finishSymbol(SymbolDraft& draft, Diagnostics& diagnostics);

}  // namespace content
