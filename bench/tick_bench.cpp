// The cost of one tick of the frame clock on a stage of the course's size: one narration-like
// clip of 20,000 frames with 200 frame actions and 200 labels, and 200 other clips of which 20
// play. Also counts the allocations made while ticking: a tick must make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <new>

#include "stage/stage.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Counting replacement of the global allocation functions; the pair stays matched.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct RealisticStage {
    std::deque<stage::Symbol> symbols;
    stage::ScriptBook scripts;
    long actionsRun = 0;

    stage::Symbol& make(const std::string& name, int frames) {
        stage::Symbol& s = symbols.emplace_back();
        s.name = name;
        s.frameCount = frames;
        return s;
    }

    void place(stage::Symbol& parent, const std::string& name, const stage::Symbol& child) {
        stage::Placement& p = parent.placements.emplace_back();
        p.instanceName = name;
        p.symbol = &child;
        p.span = {1, parent.frameCount};
        p.keys.push_back({1, {}});
    }

    stage::Symbol& build() {
        stage::Symbol& root = make("root", 1);
        stage::Symbol& track = make("track", 20000);
        for (int i = 0; i < 200; ++i) {
            const int frame = 50 + i * 99;
            track.labels.push_back({frame + 1, "s" + std::to_string(i + 1)});
            scripts.script("track").frame(frame, [this](stage::ClipRef) { ++actionsRun; });
        }
        place(root, "track", track);
        stage::Symbol& idle = make("idle", 30);
        stage::Symbol& looping = make("looping", 48);
        scripts.script("idle").frame(1, [](stage::ClipRef self) { self.stop(); });
        scripts.script("looping").frame(24, [this](stage::ClipRef) { ++actionsRun; });
        for (int i = 0; i < 200; ++i) place(root, "clip" + std::to_string(i), i % 10 == 0 ? looping : idle);
        return root;
    }
};

void BM_Tick(benchmark::State& state) {
    RealisticStage content;
    const stage::Symbol& root = content.build();
    stage::Stage stage(root, content.scripts, 24);
    stage.launch();
    for (int i = 0; i < 1000; ++i) stage.tick();  // warm up: every reserve made, every symbol seen

    const long before = allocations.load();
    for (auto _ : state) stage.tick();
    const long made = allocations.load() - before;

    state.counters["allocations"] = static_cast<double>(made);
    state.counters["actions"] = static_cast<double>(content.actionsRun);
    if (made != 0) state.SkipWithError("the tick allocated");
}
BENCHMARK(BM_Tick)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
