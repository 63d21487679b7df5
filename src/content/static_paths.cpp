// Walks a path name by name: from the root symbol, each name is sought among the children of
// every symbol reached so far, keeping only placements on frames that matter.
#include "content/static_paths.h"

#include <algorithm>

namespace content {

namespace {

// Resolves a path of instance names against placements, one level per name. Each level starts from
// the distinct symbols the level before reached and gathers their matching children, dropping
// placements that miss the frame windows listed for that prefix. The walk fails as soon as one
// symbol on the way has no match.
bool standsOnAny(const stage::Placement& placement, const std::vector<stage::FrameSpan>* windows) {
    if (windows == nullptr) return true;
    return std::any_of(windows->begin(), windows->end(), [&](const stage::FrameSpan& window) {
        // Both ends count: span 3-5 meets window 5-9 but not 6-9. An empty window list matches
        // nothing, unlike a null one.
        return placement.span.first <= window.last && window.first <= placement.span.last;
    });
}

void addDistinct(std::vector<const stage::Symbol*>& symbols, const stage::Symbol* symbol) {
    if (std::find(symbols.begin(), symbols.end(), symbol) == symbols.end()) symbols.push_back(symbol);
}

}  // namespace

std::vector<std::string_view> pathNames(std::string_view path) {
    std::vector<std::string_view> names;
    if (path.empty()) return names;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        // The names are views into `path`, which must outlive them. Doubled or trailing slashes
        // give empty names: `a/` yields `a` and an empty one.
        names.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) return names;
        start = slash + 1;
    }
}

PathResolution resolvePath(const Package& package, std::string_view path, const FrameWindows& windows) {
    PathResolution result;
    const stage::Symbol* root = package.symbol(package.rootSymbol);
    if (root == nullptr) return result;
    result.symbols.push_back(root);
    std::vector<std::string_view> names = pathNames(path);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Measured by pointer from the start of `path`, so for `a/b/c` the second name gives
        // `a/b`.
        std::string_view prefix = path.substr(0, std::size_t(names[i].data() + names[i].size() - path.data()));
        auto window = windows.find(prefix);
        const std::vector<stage::FrameSpan>* matter = window == windows.end() ? nullptr : &window->second;
        std::vector<ReachedPlacement> reached;
        std::vector<const stage::Symbol*> next;
        for (const stage::Symbol* holder : result.symbols) {
            bool any = false;
            for (const stage::Placement& placement : holder->placements) {
                if (placement.instanceName != names[i] || placement.symbol == nullptr ||
                    !standsOnAny(placement, matter))
                    continue;
                reached.push_back(ReachedPlacement{holder, &placement});
                addDistinct(next, placement.symbol);
                any = true;
            }
            // Every holder must have the child; one without it fails the whole path, even if
            // others matched.
            if (!any) {
                result.lacking = holder;
                result.missingName = std::string(names[i]);
                result.missingPrefix = std::string(prefix);
                result.reached.clear();
                result.symbols.clear();
                return result;
            }
        }
        result.reached = std::move(reached);
        result.symbols = std::move(next);
    }
    return result;
}

}  // namespace content
