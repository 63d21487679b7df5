// Depth and clip count of each symbol, the deepest and the largest of its frames, walked
// children first without recursion: a package may nest far deeper than the call stack could.
#include "content/stage_bounds.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace content {

namespace {

struct Extent {
    int depth = 1;    // levels of clips, the symbol's own clip counting as one
    long clips = 1;   // clips at once, its own included; capped just past the bound
    const stage::Symbol* deepestChild = nullptr;
};

long cappedSum(long a, long b) { return std::min(a + b, kMostClipsOnStage + 1); }

// The most clips the children of `symbol` put on the stage together on any one frame: the
// spans' starts and ends swept in frame order.
long mostClipsOfChildren(const stage::Symbol& symbol, const std::unordered_map<const stage::Symbol*, Extent>& done) {
    std::vector<std::pair<int, long>> changes;  // frame, clips arriving (+) or leaving (-)
    for (const stage::Placement& placement : symbol.placements) {
        if (placement.symbol == nullptr) continue;
        const long clips = done.at(placement.symbol).clips;
        changes.emplace_back(placement.span.first, clips);
        changes.emplace_back(placement.span.last + 1, -clips);
    }
    std::sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;  // leaving before arriving
    });
    long standing = 0, most = 0;
    for (const auto& [frame, clips] : changes) {
        standing = clips < 0 ? standing + clips : cappedSum(standing, clips);
        most = std::max(most, standing);
    }
    return most;
}

}  // namespace

StageExtent measureStage(const Package& package) {
    const stage::Symbol* root = package.symbol(package.rootSymbol);
    if (root == nullptr) return {};
    std::unordered_map<const stage::Symbol*, Extent> done;
    // Post-order over the symbols the root reaches, on an explicit stack.
    struct Visit {
        const stage::Symbol* symbol;
        std::size_t next = 0;
    };
    std::vector<Visit> stack{{root}};
    while (!stack.empty()) {
        Visit& visit = stack.back();
        const auto& placements = visit.symbol->placements;
        while (visit.next < placements.size() &&
               (placements[visit.next].symbol == nullptr || done.contains(placements[visit.next].symbol)))
            ++visit.next;
        if (visit.next < placements.size()) {
            stack.push_back({placements[visit.next].symbol});
            continue;
        }
        Extent extent;
        for (const stage::Placement& placement : placements) {
            if (placement.symbol == nullptr) continue;
            const Extent& child = done.at(placement.symbol);
            if (child.depth + 1 > extent.depth) {
                extent.depth = child.depth + 1;
                extent.deepestChild = placement.symbol;
            }
        }
        extent.clips = cappedSum(1, mostClipsOfChildren(*visit.symbol, done));
        done.emplace(visit.symbol, extent);
        stack.pop_back();
    }

    const Extent& whole = done.at(root);
    StageExtent extent{whole.depth, whole.clips, {root->name}};
    for (const stage::Symbol* at = whole.deepestChild; at != nullptr && extent.deepest.size() < 4;
         at = done.at(at).deepestChild)
        extent.deepest.push_back(at->name);
    return extent;
}

void checkStageBounds(const Package& package, Diagnostics& diagnostics) {
    const StageExtent extent = measureStage(package);
    const auto origin = package.symbolOrigins.find(package.rootSymbol);
    const SourceLocation where = origin != package.symbolOrigins.end() ? origin->second : SourceLocation{"package.course", 0};
    if (extent.depth > kMostNestingLevels) {
        std::string chain;
        for (const std::string& name : extent.deepest) chain += (chain.empty() ? "`" : " > `") + name + "`";
        diagnostics.report(where, "the root nests clips " + std::to_string(extent.depth) + " levels deep (" + chain +
                                      " > ...); the course runs at most " + std::to_string(kMostNestingLevels));
    }
    if (extent.clips > kMostClipsOnStage)
        diagnostics.report(where, "the root puts more than " + std::to_string(kMostClipsOnStage) +
                                      " clips on the stage at once; the course runs at most that many");
}

}  // namespace content
