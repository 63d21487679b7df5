// Symbol references after reading: unknown names, the root, and containment cycles (a symbol
// that holds itself would make the display tree endless). The cycle search walks each
// reference once.
#include "content/symbol_references.h"

#include <unordered_map>

namespace content {

namespace {

// Turns the symbol names carried by references into pointers on the placements, then checks the
// root and searches for containment cycles. The pointers must be set first, because the search
// builds its edges from them, and a name that stayed unresolved gives no edge. The search goes
// depth first with its own path vector instead of recursion, so deep nesting does not use up the
// call stack. Marks last from one starting symbol to the next, so a symbol already finished is not
// entered again.
struct Edge {
    const stage::Symbol* target;
    const SymbolReference* reference;
};

// Edges point into the list of references passed in, so that list must stay alive and unchanged
// while the search exists.
class CycleSearch {
public:
    CycleSearch(const std::vector<SymbolReference>& references, Diagnostics& diagnostics)
        : references_(references), diagnostics_(diagnostics) {
        for (const SymbolReference& reference : references) {
            const stage::Symbol* target = reference.holder->placements[reference.placement].symbol;
            if (target != nullptr) edges_[reference.holder].push_back(Edge{target, &reference});
        }
    }

    // In the order the references were read, so that the same package gives the same report.
    void run() {
        for (const SymbolReference& reference : references_) {
            // The lookup inserts a missing symbol with a zero-initialised mark, which is `New`.
            if (marks_[reference.holder] == Mark::New) walkFrom(reference.holder);
        }
    }

private:
    // `Open` means on the current path, `Done` means that all edges have been followed. `New` must
    // stay first, since a fresh map entry takes the value zero.
    enum class Mark { New, Open, Done };
    struct Step {
        const stage::Symbol* symbol;
        std::size_t nextEdge;
    };

    void walkFrom(const stage::Symbol* start) {
        std::vector<Step> path{{start, 0}};
        marks_[start] = Mark::Open;
        while (!path.empty()) {
            Step& step = path.back();
            const std::vector<Edge>& edges = edgesOf(step.symbol);
            if (step.nextEdge == edges.size()) {
                marks_[step.symbol] = Mark::Done;
                path.pop_back();
                continue;
            }
            // Advances the step before anything is pushed: `push_back` below may move the path's
            // storage and leave `step` dangling.
            const Edge& edge = edges[step.nextEdge++];
            Mark& mark = marks_[edge.target];
            // An open target lies on the current path, so this edge closes a cycle. A target that
            // is `Done` needs no second walk.
            if (mark == Mark::Open) {
                report(path, edge);
            } else if (mark == Mark::New) {
                mark = Mark::Open;
                path.push_back(Step{edge.target, 0});
            }
        }
    }

    // Leaves out the symbols that merely lead to the cycle: with the path Root, A, B and an edge
    // from B back to A, the chain reads "A > B > A".
    void report(const std::vector<Step>& path, const Edge& edge) {
        std::string chain;
        bool inCycle = false;
        for (const Step& step : path) {
            inCycle = inCycle || step.symbol == edge.target;
            if (inCycle) chain += step.symbol->name + " > ";
        }
        chain += edge.target->name;
        diagnostics_.report(edge.reference->where, "symbol `" + edge.target->name + "` contains itself: " + chain);
    }

    const std::vector<Edge>& edgesOf(const stage::Symbol* symbol) {
        // Static, so that the reference returned for a symbol without edges stays valid.
        static const std::vector<Edge> kNone;
        auto found = edges_.find(symbol);
        return found == edges_.end() ? kNone : found->second;
    }

    const std::vector<SymbolReference>& references_;
    Diagnostics& diagnostics_;
    std::unordered_map<const stage::Symbol*, std::vector<Edge>> edges_;
    std::unordered_map<const stage::Symbol*, Mark> marks_;
};

}  // namespace

void resolveSymbolReferences(SceneState& state, const SourceLocation& rootWhere) {
    Package& package = state.package;
    for (const SymbolReference& reference : state.references) {
        const stage::Symbol* target = package.symbol(reference.symbol);
        // A name listed as refused gets no "unknown" message, though its placement is still left
        // with a null symbol.
        if (target == nullptr && !state.refusedSymbols.contains(reference.symbol)) {
            state.diagnostics.report(reference.where, "unknown symbol \"" + reference.symbol + "\"");
        }
        reference.holder->placements[reference.placement].symbol = target;
    }
    const stage::Symbol* root = package.symbol(package.rootSymbol);
    if (root == nullptr && !state.refusedSymbols.contains(package.rootSymbol)) {
        state.diagnostics.report(rootWhere, "unknown root symbol \"" + package.rootSymbol + "\"");
    } else if (root != nullptr && root->kind != stage::SymbolKind::Clip) {
        state.diagnostics.report(rootWhere, "root symbol `" + root->name + "` must be a clip");
    }
    CycleSearch(state.references, state.diagnostics).run();
}

}  // namespace content
