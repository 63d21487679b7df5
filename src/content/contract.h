// What a subsystem needs of the content, declared as data, and the check of a loaded package
// against every subsystem's needs at once.
//
// A path is instance names from the root joined by '/' ("" is the root itself). It is resolved
// through the placements of the symbols: each name is looked up among the children of every
// symbol that the path so far can lead to. The frames that matter for a path are those given
// by `child(path).onFrames(...)`: only the placements standing on some of those frames count,
// for that path and for every path below it; a path with no such frames counts every
// placement. A need holds when it holds for every symbol the path can lead to.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "content/package.h"
#include "content/table_reader.h"

namespace content {

struct ChildNeed {
    std::string path;
    std::optional<stage::FrameSpan> frames;  // frames of the clip that holds the child
};
struct SymbolNeed {
    std::string path;
    std::string symbol;
};
struct FramesNeed {
    std::string path;
    int atLeast = 1;
};
struct LabelNeed {
    std::string path;
    std::string label;         // exact, blanks count
    std::optional<int> frame;  // the frame that must carry it, when it matters
};
// Every child that stands on one of the frames stands on all of them, in the same place, size,
// turn and opacity: the clip shows the same on each.
struct StillNeed {
    std::string path;
    stage::FrameSpan frames;
};
struct KindNeed {
    std::string path;
    stage::SymbolKind kind = stage::SymbolKind::Clip;
};
struct TableNeed {
    std::string table;
    std::vector<TypedColumn> columns;  // every cell of each reads as the column's type
};
struct SettingNeed {
    std::string setting;
};
struct SoundNeed {
    std::string sound;
};
// What the subsystem found wrong itself while reading its tables (rows out of order, a
// sentence missing), reported as it stands.
struct FoundProblems {
    std::vector<Problem> problems;
};

using Need = std::variant<ChildNeed, SymbolNeed, FramesNeed, LabelNeed, StillNeed, KindNeed, TableNeed, SettingNeed,
                          SoundNeed, FoundProblems>;

class Contract {
public:
    // `owner` names the subsystem in every message, e.g. "conversation".
    explicit Contract(std::string owner);

    // Refines the child need just declared.
    class ChildNeedRef {
    public:
        ChildNeedRef(Contract& contract, std::size_t index) : contract_(&contract), index_(index) {}
        // The child stands on every frame first..last of the clip that holds it.
        ChildNeedRef& onFrames(int first, int last);

    private:
        Contract* contract_;
        std::size_t index_;
    };

    // A child exists at `path`.
    ChildNeedRef child(std::string_view path);
    // The clip at `path` is of the symbol `symbol` (behaviour is attached per symbol name).
    Contract& symbol(std::string_view path, std::string_view symbol);
    // The clip at `path` has at least `count` frames.
    Contract& frames(std::string_view path, int count);
    // The clip at `path` carries `label` on some frame.
    Contract& label(std::string_view path, std::string_view label);
    // The clip at `path` carries `label` on `frame`.
    Contract& labelOn(std::string_view path, std::string_view label, int frame);
    // The clip at `path` shows the same on every frame first..last: no child comes, goes or
    // moves there (a clip stopped on `first` rests there, not half-way through an animation).
    Contract& stillOn(std::string_view path, int first, int last);
    // The thing at `path` is of this kind (a slider, a text...).
    Contract& kind(std::string_view path, stage::SymbolKind kind);
    // The package has this table, with at least these columns, each cell of its column's type.
    Contract& table(std::string_view name, std::vector<TypedColumn> columns);
    Contract& setting(std::string_view name);
    Contract& sound(std::string_view name);
    Contract& problems(std::vector<Problem> found);

    const std::string& owner() const { return owner_; }
    const std::vector<Need>& needs() const { return needs_; }

private:
    std::string owner_;
    std::vector<Need> needs_;
};

// A symbol that carries behaviour, and the last of its frames that carries an action.
struct ScriptedSymbol {
    std::string name;
    int lastActionFrame = 1;
};

// Every need of every contract that the package does not meet, each at the origin of the
// symbol concerned (or the file of the table, or package.course) and naming the owner. Also
// reports each symbol in `scripted` (symbols that carry behaviour) that the package lacks or
// whose frames end before the last frame its behaviour acts on.
std::vector<Problem> checkContracts(const Package& package, const std::vector<Contract>& contracts,
                                    const std::vector<ScriptedSymbol>& scripted = {});

}  // namespace content
