// What is checked once a symbol's body is complete: labels ordered with one per frame, sounds
// ordered without overlap, no instance name standing twice on a frame, complete controls.
// Each check sorts once; nothing walks the frames.
#include <algorithm>
#include <array>
#include <numeric>

#include "content/scene_parts.h"
#include "content/symbol_kinds.h"
#include "content/value_syntax.h"

namespace content {

namespace {

// Vets a finished symbol draft in a run of independent passes, which report faults to the shared
// diagnostics and carry on instead of stopping. The label and sound passes rebuild the draft's own
// lists, sorted and without the refused entries, while the instance and control passes leave the
// draft as it is. The list passes sort indices, not elements, because source lines sit in parallel
// lists that are looked up by original index. Misplaced statements are handled apart from this:
// that function fails a single statement, with wording that depends on whether some body knows the
// keyword.
std::string at(const SourceLocation& where) { return where.file + ":" + std::to_string(where.line); }

// Returns a permutation of 0..count-1, and `less` compares two indices, not two elements.
// Stability decides who wins a tie: labels on frames 5, 2, 5 give the order 1, 0, 2, so of the two
// on frame 5 the one written first is kept and the later one is reported.
std::vector<std::size_t> orderBy(std::size_t count, auto less) {
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), less);
    return order;
}

void orderLabels(SymbolDraft& draft, Diagnostics& diagnostics) {
    std::vector<stage::FrameLabel>& labels = draft.symbol.labels;
    auto order =
        orderBy(labels.size(), [&](std::size_t a, std::size_t b) { return labels[a].frame < labels[b].frame; });
    std::vector<stage::FrameLabel> ordered;
    ordered.reserve(labels.size());
    std::size_t kept = 0;
    for (std::size_t index : order) {
        // Sorting puts equal frames side by side, so comparing with the last kept label finds
        // every duplicate.
        if (!ordered.empty() && ordered.back().frame == labels[index].frame) {
            diagnostics.report(draft.labelLines[index], "frame " + std::to_string(labels[index].frame) + " of `" +
                                                            draft.symbol.name + "` already carries label \"" +
                                                            ordered.back().name + "\" (" + at(draft.labelLines[kept]) +
                                                            ")");
            continue;
        }
        // Moving out is fine here because each index comes up once and the sort is over; the
        // message above takes the earlier name from `ordered`, not from the emptied slot.
        ordered.push_back(std::move(labels[index]));
        // Remembers the original index, since `labelLines` is still in the order of reading.
        kept = index;
    }
    // `labelLines` is not reordered along with this, so from here on an index into the labels no
    // longer finds its line.
    labels = std::move(ordered);
}

void orderSounds(SymbolDraft& draft, Diagnostics& diagnostics) {
    std::vector<stage::SoundSegment>& sounds = draft.symbol.sounds;
    auto order = orderBy(sounds.size(),
                         [&](std::size_t a, std::size_t b) { return sounds[a].span.first < sounds[b].span.first; });
    std::vector<stage::SoundSegment> ordered;
    ordered.reserve(sounds.size());
    std::size_t kept = 0;
    for (std::size_t index : order) {
        // Spans include both ends: after 1-10 a sound on 10-20 overlaps, one on 11-20 does not.
        // Kept sounds are sorted and disjoint, so the last one reaches furthest and is the only
        // one to compare with. A refused sound blocks nothing: of 1-10, 5-30 and 20-40, the second
        // is dropped and the third stays.
        if (!ordered.empty() && sounds[index].span.first <= ordered.back().span.last) {
            diagnostics.report(draft.soundLines[index],
                               "sound on frames " + spanText(sounds[index].span) + " overlaps the sound on frames " +
                                   spanText(ordered.back().span) + " (" + at(draft.soundLines[kept]) + ")");
            continue;
        }
        ordered.push_back(std::move(sounds[index]));
        kept = index;
    }
    sounds = std::move(ordered);
}

// Two children of one name on one frame would make the name's path ambiguous.
void checkInstances(const SymbolDraft& draft, Diagnostics& diagnostics) {
    const std::vector<stage::Placement>& placements = draft.symbol.placements;
    // Sorting by name and then by first frame gathers the placements of one name into a run, in
    // which an overlap shows against a single earlier placement.
    auto order = orderBy(placements.size(), [&](std::size_t a, std::size_t b) {
        const stage::Placement& pa = placements[a];
        const stage::Placement& pb = placements[b];
        if (pa.instanceName != pb.instanceName) return pa.instanceName < pb.instanceName;
        return pa.span.first < pb.span.first;
    });
    const stage::Placement* previous = nullptr;
    std::size_t previousIndex = 0;
    for (std::size_t index : order) {
        const stage::Placement& placement = placements[index];
        // Placements without an instance name may share frames freely.
        if (placement.instanceName.empty()) continue;
        if (previous != nullptr && previous->instanceName == placement.instanceName &&
            placement.span.first <= previous->span.last) {
            diagnostics.report(draft.placementLines[index], "instance `" + placement.instanceName + "` of `" +
                                                                draft.symbol.name + "` already stands on frames " +
                                                                spanText(previous->span) + " (" +
                                                                at(draft.placementLines[previousIndex]) + ")");
            // `previous` has to stay the placement that reaches furthest. With one name on 1-20,
            // 5-8 and 15-30, the second is reported but does not replace the first, so the third
            // is still caught; measured against 5-8 it would pass.
            if (placement.span.last <= previous->span.last) continue;
        }
        previous = &placement;
        previousIndex = index;
    }
}

void checkControl(const SymbolDraft& draft, Diagnostics& diagnostics) {
    const stage::Symbol& symbol = draft.symbol;
    if (symbol.kind == stage::SymbolKind::Slider) {
        const stage::SliderDef& slider = symbol.slider;
        // Both ends of the range are allowed values.
        if (slider.value < slider.minimum || slider.value > slider.maximum) {
            auto line = draft.singleLines.find("value");
            // Without a recorded `value` line the report points at the symbol's origin instead.
            SourceLocation where =
                line == draft.singleLines.end() ? draft.origin : SourceLocation{draft.origin.file, line->second};
            diagnostics.report(where, "the value of slider `" + symbol.name + "` lies outside its range");
        }
    }
    if (symbol.kind == stage::SymbolKind::Bitmap && symbol.bitmap.file.empty() && !draft.singleLines.contains("file")) {
        diagnostics.report(draft.origin, "bitmap `" + symbol.name + "` names no `file`");
    }
}

// Every statement some body knows, to tell a misplaced statement from an unknown one.
constexpr std::array<std::string_view, 20> kBodyStatements{
    "label", "labels", "child",  "place", "key",        "texts", "sound", "rect",  "ellipse", "path",
    "box",   "style",  "string", "input", "background", "size",  "range", "value", "colors",  "file",
};

}  // namespace

void reportMisplaced(Statement& statement, const SymbolDraft& draft) {
    const std::string& keyword = statement.keyword();
    std::string symbol = std::string(kindName(draft.symbol.kind)) + " `" + draft.symbol.name + "`";
    // A keyword missing from the list is reported as unknown even if some body reads it, so the
    // list has to grow with the bodies.
    if (std::find(kBodyStatements.begin(), kBodyStatements.end(), keyword) != kBodyStatements.end())
        return statement.fail("`" + keyword + "` does not belong in " + symbol);
    statement.fail("unknown statement `" + keyword + "` in " + symbol);
}

// Expects the whole body to have been read. The passes work on separate parts of the draft, so
// their sequence settles only the order of the reports.
void finishSymbol(SymbolDraft& draft, Diagnostics& diagnostics) {
    orderLabels(draft, diagnostics);
    orderSounds(draft, diagnostics);
    checkInstances(draft, diagnostics);
    checkControl(draft, diagnostics);
}

}  // namespace content
