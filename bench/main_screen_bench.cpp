// The cost of one full frame of the course's main screen (the root on frame 201) drawn
// through the display tree, against the same shapes and texts drawn straight with cairo and
// pango from a list collected once, at 1280x720 and 1920x1080. Before timing, both are drawn
// once and their pixels compared, so the two are known to draw the same picture.
//   bench_main_screen [--package=DIR] [benchmark options]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

#include "course/course.h"
#include "content/load_package.h"
#include "main_screen/direct_frame.h"
#include "platform/headless/headless_platform.h"
#include "render/cairo/renderer.h"

namespace {

constexpr int kMainScreenFrame = 201;
// The real window shows black wherever the stage draws nothing.
constexpr stage::Rgba kBackground{0, 0, 0, 255};

// The launched course standing on the main screen; nothing ticks while it is drawn.
struct MainScreen {
    content::Package package;
    platform::HeadlessPlatform platform;
    std::unique_ptr<course::Course> course;

    explicit MainScreen(const std::string& folder) : package(content::loadPackage(folder)) {
        course = std::make_unique<course::Course>(package, platform);
        course->launch();
        while (course->stage().at("").currentFrame() < kMainScreenFrame) course->tick();
    }
    stage::Stage& stage() { return course->stage(); }
};

// A surface laid out as the window's pixels are.
struct Target {
    Target(int w, int h) : width(w), height(h), surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)) {}
    ~Target() { cairo_surface_destroy(surface); }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    int width, height;
    cairo_surface_t* surface;
};

MainScreen* screen = nullptr;

using Clock = std::chrono::steady_clock;

template <class Draw>
double millisecondsOf(const Draw& draw) {
    const auto start = Clock::now();
    draw();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Each iteration draws one full frame both ways, taking turns at going first, so that both
// meet the same state of the machine; each way is timed on its own.
void BM_MainScreenFullFrame(benchmark::State& state) {
    Target tree(int(state.range(0)), int(state.range(1))), direct(tree.width, tree.height);
    render::Renderer renderer(screen->package, {kBackground});
    const bench::DirectFrame frame(screen->stage(), screen->package.stageWidth, screen->package.stageHeight,
                                   direct.width, direct.height, kBackground);
    const auto throughTree = [&] {
        renderer.invalidate();
        renderer.draw(screen->stage(), tree.surface, tree.width, tree.height);
    };
    const auto straight = [&] { frame.draw(direct.surface); };
    double treeTotal = 0, directTotal = 0;
    bool treeFirst = true;
    for (auto _ : state) {
        if (treeFirst) {
            treeTotal += millisecondsOf(throughTree);
            directTotal += millisecondsOf(straight);
        } else {
            directTotal += millisecondsOf(straight);
            treeTotal += millisecondsOf(throughTree);
        }
        treeFirst = !treeFirst;
    }
    const double frames = double(state.iterations());
    state.counters["tree_ms"] = treeTotal / frames;
    state.counters["direct_ms"] = directTotal / frames;
    state.counters["tree_per_direct"] = treeTotal / directTotal;
    const bench::DirectFrame::Counts& counts = frame.counts();
    state.counters["shapes"] = double(counts.shapes);
    state.counters["texts"] = double(counts.texts);
    state.counters["pictures"] = double(counts.pictures);
    state.counters["sliders"] = double(counts.sliders);
}

// How many pixels of the two drawings differ, and by how much at most in any channel.
void compareDrawings(int width, int height) {
    Target tree(width, height), direct(width, height);
    render::Renderer renderer(screen->package, {kBackground});
    renderer.draw(screen->stage(), tree.surface, width, height);
    bench::DirectFrame(screen->stage(), screen->package.stageWidth, screen->package.stageHeight, width, height,
                       kBackground)
        .draw(direct.surface);
    const int stride = cairo_image_surface_get_stride(tree.surface);
    const unsigned char* a = cairo_image_surface_get_data(tree.surface);
    const unsigned char* b = cairo_image_surface_get_data(direct.surface);
    long differing = 0, nonBlack = 0;
    int largest = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = a + long(y) * stride + 4L * x;
            const unsigned char* q = b + long(y) * stride + 4L * x;
            bool differs = false;
            for (int c = 0; c < 3; ++c) {
                largest = std::max(largest, std::abs(int(p[c]) - int(q[c])));
                differs = differs || p[c] != q[c];
            }
            differing += differs;
            nonBlack += (p[0] | p[1] | p[2]) != 0;
        }
    }
    std::printf("%dx%d: %ld of %ld pixels differ between the two drawings (largest channel difference %d); "
                "%ld pixels are not background\n",
                width, height, differing, long(width) * height, largest, nonBlack);
}

// Prints, after the runs, the medians of the two ways and of their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") medians_.push_back(run);
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Run& run : medians_) {
            const auto counter = [&run](const char* name) { return double(run.counters.at(name)); };
            std::printf("%s: medians of %lld repetitions: display tree %.2f ms, direct %.2f ms, "
                        "display tree / direct %.3f\n",
                        run.run_name.args.c_str(), static_cast<long long>(run.repetitions), counter("tree_ms"),
                        counter("direct_ms"), counter("tree_per_direct"));
        }
    }

private:
    std::vector<Run> medians_;
};

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
    b->Repetitions(15)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_MainScreenFullFrame)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
    std::string folder = COURSE_SOURCE_DIR "/course";
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--package=", 0) == 0)
            folder = arg.substr(10);
        else
            rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    try {
        static MainScreen loaded(folder);
        screen = &loaded;
    } catch (const content::LoadError& error) {
        std::fprintf(stderr, "%s", content::formatProblems(error.problems()).c_str());
        return 1;
    }
    compareDrawings(1280, 720);
    compareDrawings(1920, 1080);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
