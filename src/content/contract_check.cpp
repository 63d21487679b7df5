// Checking a loaded package against the contracts of the subsystems: every need of every
// contract, each violation reported once, at the origin of the symbol concerned.
#include <algorithm>
#include <cmath>
#include <set>

#include "content/contract.h"
#include "content/static_paths.h"
#include "content/symbol_kinds.h"
#include "content/value_syntax.h"

namespace content {

namespace {

// Stands in as the location where there is no better one: a missing table, setting or sound, or a
// symbol without a recorded origin.
const SourceLocation kCourseFile{"package.course", 0};

// Every kind's name begins with a consonant.
std::string article(stage::SymbolKind kind) { return "a " + std::string(kindName(kind)); }

// The frames of `window` that no span covers, in order.
std::vector<stage::FrameSpan> uncovered(stage::FrameSpan window, std::vector<stage::FrameSpan> spans) {
    // Sorted by first frame, the spans can be walked once, with `next` as the earliest frame not
    // yet known to be covered. For window 5-20 and spans 1-8 and 12-14, `next` goes 5, 9, 15, and
    // the gaps are 9-11 and 15-20.
    std::sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<stage::FrameSpan> gaps;
    int next = window.first;
    for (const stage::FrameSpan& span : spans) {
        if (next > window.last) break;
        // The span ends before `next`, so it covers nothing new; without this, a short span inside
        // an earlier, longer one would be weighed again.
        if (span.last < next) continue;
        // The gap is cut at the window's end: for window 5-10 and a span 14-20 it is 5-10, not
        // 5-13.
        if (span.first > next) gaps.push_back({next, std::min(span.first - 1, window.last)});
        next = std::max(next, span.last + 1);
    }
    if (next <= window.last) gaps.push_back({next, window.last});
    return gaps;
}

// Rotation is compared as a plain number, so 0 and a full turn count as different.
bool sameLook(const stage::Transform& a, const stage::Transform& b) {
    constexpr double kTolerance = 1e-9;  // interpolating between equal keys may round
    const auto near = [](double x, double y) { return std::abs(x - y) <= kTolerance; };
    return near(a.x, b.x) && near(a.y, b.y) && near(a.scaleX, b.scaleX) && near(a.scaleY, b.scaleY) &&
           near(a.rotation, b.rotation) && near(a.alpha, b.alpha);
}

// What differs between the frames of `frames` of `symbol`, said of the first child that comes,
// goes or moves there; none when every frame shows the same.
std::optional<std::string> firstChange(const stage::Symbol& symbol, stage::FrameSpan frames) {
    for (const stage::Placement& placement : symbol.placements) {
        // Overlap of two spans: for frames 10-20, a child on 15-30 counts and one on 21-30 does
        // not. Children wholly outside cannot alter what is shown there.
        const bool onSome = placement.span.first <= frames.last && placement.span.last >= frames.first;
        if (!onSome) continue;
        // A child placed without an instance name is called by its symbol in the message, if it
        // has one.
        const std::string& name = placement.instanceName.empty() && placement.symbol != nullptr
                                      ? placement.symbol->name
                                      : placement.instanceName;
        const std::string child = "`" + name + "`";
        // A span has no holes, so holding both ends means holding every frame between them.
        if (!placement.span.contains(frames.first) || !placement.span.contains(frames.last))
            return child + " stands on frames " + spanText(placement.span);
        // Each frame is compared with the first, not with its neighbour, so a drift too small to
        // notice from frame to frame is still caught once it adds up.
        const stage::Transform first = placement.transformAt(frames.first);
        for (int frame = frames.first + 1; frame <= frames.last; ++frame)
            if (!sameLook(first, placement.transformAt(frame)))
                return child + " moves from frame " + std::to_string(frame - 1) + " to " + std::to_string(frame);
    }
    return std::nullopt;
}

// Five spans come out as the first three followed by "and 2 more", which keeps messages short when
// a child comes and goes often.
std::string listed(const std::vector<stage::FrameSpan>& spans) {
    std::string text;
    for (std::size_t i = 0; i < spans.size() && i < 3; ++i) text += (i > 0 ? ", " : "") + spanText(spans[i]);
    if (spans.size() > 3) text += " and " + std::to_string(spans.size() - 3) + " more";
    return text;
}

// Checks one contract against the package. The constructor gathers the frame windows, then `run`
// takes the needs in the order declared; most go through `resolve` to turn a path into symbols and
// report what falls short. Problems are appended to a list shared with the other contracts, while
// the resolved paths and the record of what was reported belong to this contract alone.
class ContractCheck {
public:
    ContractCheck(const Package& package, const Contract& contract, std::vector<Problem>& problems)
        : package_(package), contract_(contract), problems_(problems) {
        // All windows are gathered before any path is resolved, because a window also narrows the
        // paths below it. A label need declared ahead of the child's `onFrames` therefore resolves
        // the same as one declared after it. Several windows for one path add up.
        for (const Need& need : contract.needs()) {
            const auto* child = std::get_if<ChildNeed>(&need);
            if (child != nullptr && child->frames) windows_[child->path].push_back(*child->frames);
        }
    }

    void run() {
        // The type of the need picks the `check` overload, so a new kind of need requires an
        // overload of its own.
        for (const Need& need : contract_.needs()) std::visit([this](const auto& n) { check(n); }, need);
    }

private:
    // `message` must read on from "needs": owner "conversation" and "sound \"x\"" give
    // "conversation needs sound \"x\"".
    void report(const SourceLocation& where, std::string message) {
        problems_.push_back(Problem{where, contract_.owner() + " needs " + std::move(message)});
    }

    SourceLocation originOf(const stage::Symbol* symbol) const {
        auto found = package_.symbolOrigins.find(symbol->name);
        return found == package_.symbolOrigins.end() ? kCourseFile : found->second;
    }

    // `path`, naming the symbol too when it is not called like the path's last name.
    std::string target(const std::string& path, const stage::Symbol* symbol) const {
        // The root has no last name to compare with, so it is dealt with before `names.back()`.
        if (path.empty()) return "the root `" + symbol->name + "`";
        std::vector<std::string_view> names = pathNames(path);
        std::string shown = "`" + path + "`";
        if (names.back() != symbol->name) shown += " (symbol `" + symbol->name + "`)";
        return shown;
    }

    // The symbols at `path`, or none after reporting (once per path) that the path is missing.
    const PathResolution& resolve(const std::string& path) {
        auto cached = resolved_.find(path);
        // Caching is sound because `windows_` no longer changes once the constructor is done. The
        // returned reference stays valid when further paths are added, since a map does not move
        // its entries.
        if (cached == resolved_.end()) cached = resolved_.emplace(path, resolvePath(package_, path, windows_)).first;
        const PathResolution& resolution = cached->second;
        // Keyed by the part of the path that is missing, not by the whole path: when `a` is
        // missing, needs on `a/b` and `a/c` give one message between them.
        if (!resolution.found() && reportedMissing_.insert(resolution.missingPrefix).second) {
            std::string message = "child `" + path + "`: `" + resolution.lacking->name + "` has no child `" +
                                  resolution.missingName + "`";
            // With a window in force the child may well exist, only on other frames, so the
            // message says which frames were searched.
            if (auto window = windows_.find(resolution.missingPrefix); window != windows_.end()) {
                message += " on frames " + listed(window->second);
            }
            report(originOf(resolution.lacking), message);
        }
        return resolution;
    }

    void check(const ChildNeed& need) {
        const PathResolution& resolution = resolve(need.path);
        // Without frames, being found is all that the need asks.
        if (!resolution.found() || !need.frames) return;
        stage::FrameSpan window = *need.frames;
        if (window.first < 1 || window.last < window.first) {
            return report({}, "`" + need.path + "` on frames " + spanText(window) + ", which is no span of frames");
        }
        // The distinct clips that hold the child. A holder reached through several placements is
        // listed once, so its gaps are reported once.
        std::vector<const stage::Symbol*> holders;
        for (const ReachedPlacement& reached : resolution.reached) {
            if (std::find(holders.begin(), holders.end(), reached.holder) == holders.end())
                holders.push_back(reached.holder);
        }
        // The root is nobody's child, so the root symbol itself is measured against the window.
        if (need.path.empty()) holders.push_back(package_.symbol(package_.rootSymbol));
        for (const stage::Symbol* holder : holders) {
            std::string needed = "`" + need.path + "` on frames " + spanText(window) + " of `" + holder->name + "`";
            // Reported by itself, without listing gaps, since the frames past the clip's end could
            // only repeat the same fault.
            if (window.last > holder->frameCount) {
                report(originOf(holder), needed + ", which has only " + std::to_string(holder->frameCount) + " frames");
                continue;
            }
            // For the root only the length matters; it has no placement whose span could leave
            // gaps.
            if (need.path.empty()) continue;
            // All placements of the child in this holder are pooled, so one on 1-40 and another on
            // 41-80 together satisfy 1-80. Each holder must cover the window by itself.
            std::vector<stage::FrameSpan> spans;
            for (const ReachedPlacement& reached : resolution.reached) {
                if (reached.holder == holder) spans.push_back(reached.placement->span);
            }
            auto gaps = uncovered(window, std::move(spans));
            if (!gaps.empty()) report(originOf(holder), needed + "; it is missing on frames " + listed(gaps));
        }
    }

    // A path may lead to several symbols, and each must bear the needed name; one right symbol
    // does not excuse another. The other checks on a path work the same way.
    void check(const SymbolNeed& need) {
        for (const stage::Symbol* symbol : resolve(need.path).symbols) {
            if (symbol->name != need.symbol) {
                report(originOf(symbol),
                       "`" + need.path + "` to be symbol `" + need.symbol + "`, not `" + symbol->name + "`");
            }
        }
    }

    void check(const FramesNeed& need) {
        for (const stage::Symbol* symbol : resolve(need.path).symbols) {
            if (symbol->frameCount < need.atLeast) {
                report(originOf(symbol), "at least " + std::to_string(need.atLeast) + " frames in " +
                                             target(need.path, symbol) + ", which has " +
                                             std::to_string(symbol->frameCount));
            }
        }
    }

    void check(const LabelNeed& need) {
        for (const stage::Symbol* symbol : resolve(need.path).symbols) {
            // When the need names a frame, this result serves only the message; whether the need
            // is met is decided by what `labelAt` finds on that frame.
            auto frame = symbol->frameOfLabel(need.label);
            if (!need.frame) {
                if (!frame) report(originOf(symbol), "label \"" + need.label + "\" on " + target(need.path, symbol));
                continue;
            }
            const std::string* there = symbol->labelAt(*need.frame);
            if (there != nullptr && *there == need.label) continue;
            std::string message = "label \"" + need.label + "\" on frame " + std::to_string(*need.frame) + " of " +
                                  target(need.path, symbol);
            // The most telling reason is given first: the clip is too short, then the label sits
            // elsewhere, then the frame carries another label. If none applies, the plain message
            // stands.
            if (*need.frame > symbol->frameCount) {
                message += ", which has only " + std::to_string(symbol->frameCount) + " frames";
            } else if (frame) {
                message += "; it is on frame " + std::to_string(*frame);
            } else if (there != nullptr) {
                message += "; frame " + std::to_string(*need.frame) + " carries \"" + *there + "\"";
            }
            report(originOf(symbol), message);
        }
    }

    void check(const StillNeed& need) {
        for (const stage::Symbol* symbol : resolve(need.path).symbols) {
            const std::string needed = target(need.path, symbol) + " to stand still on frames " + spanText(need.frames);
            // Tested before `firstChange`, which looks only at children and would not notice
            // frames beyond the clip's end.
            if (need.frames.first < 1 || need.frames.last > symbol->frameCount) {
                report(originOf(symbol), needed + ", which has " + std::to_string(symbol->frameCount) + " frames");
                continue;
            }
            if (const auto change = firstChange(*symbol, need.frames))
                report(originOf(symbol), needed + ", but " + *change);
        }
    }

    void check(const KindNeed& need) {
        for (const stage::Symbol* symbol : resolve(need.path).symbols) {
            if (symbol->kind != need.kind) {
                report(originOf(symbol),
                       target(need.path, symbol) + " to be " + article(need.kind) + ", not " + article(symbol->kind));
            }
        }
    }

    void check(const TableNeed& need) {
        const Table* table = package_.table(need.table);
        if (table == nullptr) return report(kCourseFile, "table \"" + need.table + "\"");
        // Missing columns are reported and left out, so the cells are read only in columns that
        // the table has.
        std::vector<const TypedColumn*> present;
        for (const TypedColumn& column : need.columns) {
            if (table->columnIndex(column.name)) {
                present.push_back(&column);
            } else {
                report(table->origin, "column \"" + column.name + "\" in table \"" + need.table + "\"");
            }
        }
        // Each bad cell once, however many contracts read its table.
        if (!checkedTables_.insert(need.table).second) return;
        // The reader adds its problems straight to the shared list, without the owner's name. The
        // values read are dropped; the call is made for its reports.
        const TableReader reader(*table, &problems_);
        for (std::size_t row = 0; row < reader.rowCount(); ++row)
            for (const TypedColumn* column : present) reader.read(row, *column);
    }

    void check(const FoundProblems& need) {
        // Copied as they are, with their own locations and without the "needs" wording of
        // `report`.
        problems_.insert(problems_.end(), need.problems.begin(), need.problems.end());
    }

    void check(const SettingNeed& need) {
        if (!package_.setting(need.setting)) report(kCourseFile, "setting \"" + need.setting + "\"");
    }

    void check(const SoundNeed& need) {
        if (package_.sounds.find(need.sound) == package_.sounds.end())
            report(kCourseFile, "sound \"" + need.sound + "\"");
    }

    const Package& package_;
    const Contract& contract_;
    std::vector<Problem>& problems_;
    // Filled in the constructor and read-only from then on; the cached resolutions depend on that.
    FrameWindows windows_;
    std::map<std::string, PathResolution, std::less<>> resolved_;
    std::set<std::string, std::less<>> reportedMissing_;
    std::set<std::string, std::less<>> checkedTables_;
};

}  // namespace

// Problems come out contract by contract, in the order of their needs, followed by those of the
// scripted symbols. A child that two contracts miss is reported for each, under its own owner.
std::vector<Problem> checkContracts(const Package& package, const std::vector<Contract>& contracts,
                                    const std::vector<ScriptedSymbol>& scripted) {
    std::vector<Problem> problems;
    for (const Contract& contract : contracts) ContractCheck(package, contract, problems).run();
    for (const ScriptedSymbol& behaviour : scripted) {
        const stage::Symbol* symbol = package.symbol(behaviour.name);
        if (symbol == nullptr) {
            problems.push_back(Problem{
                kCourseFile, "behaviour is attached to symbol `" + behaviour.name + "`, which the package does not have"});
        } else if (behaviour.lastActionFrame > symbol->frameCount) {
            // An action on a frame past the end could not be reached: a last action on frame 12 of
            // a 10-frame symbol is reported, one on frame 10 is not.
            const auto origin = package.symbolOrigins.find(behaviour.name);
            problems.push_back(Problem{origin != package.symbolOrigins.end() ? origin->second : kCourseFile,
                                       "behaviour acts on frame " + std::to_string(behaviour.lastActionFrame) + " of `" +
                                           behaviour.name + "`, which has " + std::to_string(symbol->frameCount) +
                                           (symbol->frameCount == 1 ? " frame" : " frames")});
        }
    }
    return problems;
}

}  // namespace content
