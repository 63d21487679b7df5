// Every frame of a stretch of the course drawn as the window draws it: ticked at the frame
// rate and drawn incrementally into one target that keeps its pixels. The stretch is the root
// timeline's frames 1 to 260 (the intro, the main screen and the conversation's start), then
// the opening and closing of every panel the package has, then 20 sentences of the
// conversation with their pauses. Prints, for each screen size, the time of the first frame
// and the median, p90, p99 and maximum of the others, how many took longer than 20 ms and
// than one frame period, per stretch and in all, and the process's peak resident memory.
// After each frame, as the window does while it waits for the next tick, the renderer is
// given the rest of the frame period (less a margin) to make layers ahead; that time is shown
// apart, as the most any frame spent drawing and preparing together.
// The package is loaded with the narration `narrate` built, so the sentences carry their word
// times and the word being spoken is marked as a learner sees it (--narration=DIR names another
// folder; an empty one leaves the narration silent and the words unmarked).
// --slower=F replays the stretch as on a core F times slower: each frame's figure is its work
// here times F, and the spare time after it is what such a core would have left, divided by F.
// --slowest=N lists the N slowest frames with the tick after each, to find them again.
// --layer-bytes=MB sets a fixed bound on the renderer's layers, whatever the screen's size (by
// default the bound follows it), to see frames with a cache held at its bound. With --check,
// every frame is also drawn afresh, whole and without layers, and compared with the incremental
// drawing; the largest difference in any channel is printed (slow).
// --callgrind=TICK, run under `valgrind --tool=callgrind --instr-atstart=no`, counts the
// instructions of the frame drawn after tick TICK alone (dump "frame"), then of copying the
// pixels it redrew from one surface to another (dump "copy"); the spare time is then unbounded,
// so the layers and the base stand as they would natively however slowly the program runs.
// --cpu-time takes each frame's figure from the processor time of the drawing thread instead of
// the clock on the wall, for a machine shared with other work (the spare time keeps the wall's).
//   bench_frame_sequence [--package=DIR] [--narration=DIR] [--size=WxH]... [--layer-bytes=MB] [--slower=F]
//                        [--cpu-time] [--callgrind=TICK] [--slowest=N] [--check]
//   (default sizes 1600x720, 2400x1080, 2560x1440)
#include <sys/resource.h>
#include <time.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <cairo.h>
#include <valgrind/callgrind.h>

#include "app/names.h"
#include "behaviour/root_controls.h"
#include "content/load_package.h"
#include "conversation/names.h"
#include "course/course.h"
#include "grammar/names.h"
#include "platform/headless/headless_platform.h"
#include "quiz/names.h"
#include "recorder/names.h"
#include "render/cairo/renderer.h"
#include "vocabulary/names.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRootFrames = 260;
constexpr int kSentences = 20;
constexpr double kSlowMilliseconds = 20;
// A panel that has not come to rest after this many ticks is reported and left.
constexpr int kMostPanelTicks = 1000;
constexpr int kMostConversationTicks = 20000;
// The real window shows black wherever the stage draws nothing.
constexpr stage::Rgba kBackground{0, 0, 0, 255};
// What the window keeps free before the next tick for events and the tick itself.
constexpr double kMarginMilliseconds = 4;

// A panel of the main screen: its clip by its path from the root, the button that opens it and
// the instance name of the control inside it that closes it (which may lie in a clip no path
// names, as the grammar's exit does).
struct Panel {
    std::string_view clip;
    std::string_view opener;
    std::string_view exit;
};
constexpr Panel kPanels[] = {
    {app::names::kAboutPanel, behaviour::root::kAbout, app::names::kAboutExit},
    {vocabulary::names::kPanel, behaviour::root::kVocabularyOpener, vocabulary::names::kExitName},
    {quiz::names::kPanel, behaviour::root::kQuizOpener, quiz::names::kExit},
    {recorder::names::kPanel, behaviour::root::kRecorderOpener, recorder::names::kExit},
    {grammar::names::kBoard, behaviour::root::kGrammarOpener, grammar::names::kExit},
};

// The first clip named `name` inside the clip `from`, depth first in display order.
std::optional<stage::ClipRef> descendantNamed(stage::Stage& stage, stage::ClipId from, std::string_view name) {
    const stage::Clip* clip = stage.get(from);
    if (!clip) return std::nullopt;
    for (const stage::ChildSlot& slot : clip->children) {
        const stage::Clip* child = stage.get(slot.clip);
        if (!child) continue;
        if (child->placement && child->placement->instanceName == name) return stage::ClipRef(&stage, slot.clip);
        if (std::optional<stage::ClipRef> found = descendantNamed(stage, slot.clip, name)) return found;
    }
    return std::nullopt;
}

struct Size {
    int width, height;
};

// The frames drawn in one stretch, in milliseconds, and the most a frame took with the spare
// time's work after it.
struct Stretch {
    explicit Stretch(std::string name) : name(std::move(name)) {}
    std::string name;
    std::vector<double> frames;
    double busiest = 0;
    // The stage's tick count after each frame and what its drawing did, to find a slow frame
    // again and see why it was slow.
    std::vector<std::uint64_t> ticks;
    std::vector<render::DrawStats> draws;
};

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t rank = std::min(values.size() - 1, std::size_t(share * double(values.size() - 1) + 0.5));
    return values[rank];
}

void report(const std::string& name, const std::vector<double>& frames, double busiest, double period) {
    if (frames.empty()) return;
    const long slow = std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > kSlowMilliseconds; });
    const long late = std::count_if(frames.begin(), frames.end(), [period](double ms) { return ms > period; });
    std::printf("  %-22s %5zu frames  median %6.2f  p90 %6.2f  p99 %6.2f  max %6.2f ms  over 20 ms %4ld  over %.1f ms %4ld"
                "  with spare-time work at most %6.2f ms\n",
                name.c_str(), frames.size(), percentile(frames, 0.5), percentile(frames, 0.9),
                percentile(frames, 0.99), *std::max_element(frames.begin(), frames.end()), slow, period, late, busiest);
}

// The processor time this thread has had, in milliseconds: on a machine shared with other work,
// a frame's own cost without the time the thread waited for a core.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The process's resident memory now, in megabytes.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// The course launched headless with a target of the window's pixel layout, drawn after every
// tick and every tap.
class Player {
public:
    Player(const content::Package& package, Size size, render::RenderOptions options, double slower, bool cpuTime,
           std::uint64_t countedTick, bool check)
        : package_(package),
          course_(package, platform_),
          renderer_(package, options),
          size_(size),
          slower_(slower),
          cpuTime_(cpuTime),
          countedTick_(countedTick),
          check_(check),
          period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / package.frameRate))),
          target_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height)) {}
    ~Player() { cairo_surface_destroy(target_); }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    double launch() {
        const auto start = Clock::now();
        course_.launch();
        draw();
        return slower_ * std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    void rootFrames(Stretch& stretch) {
        while (course_.stage().ticks() + 1 < std::uint64_t(kRootFrames)) frame(stretch);
    }

    // Opens the panel, lets it come to rest, closes it and lets it come to rest again.
    void panel(const Panel& panel, std::vector<Stretch>& stretches) {
        stage::Stage& stage = course_.stage();
        const std::optional<stage::ClipRef> clip = stage.find(panel.clip);
        const std::optional<stage::ClipRef> opener = stage.find(panel.opener);
        if (!clip || !opener) {
            const std::string_view missing = clip ? panel.opener : panel.clip;
            std::printf("  panel %.*s skipped: the package has no %.*s\n", int(panel.clip.size()), panel.clip.data(),
                        int(missing.size()), missing.data());
            return;
        }
        Stretch& opening = stretches.emplace_back(Stretch{std::string(panel.clip) + " opening"});
        tap(*opener, opening);
        settle(*clip, opening);
        const std::optional<stage::ClipRef> exit = descendantNamed(stage, clip->id(), panel.exit);
        if (!exit) {
            std::printf("  panel %.*s left open: no %.*s on its open frame %d\n", int(panel.clip.size()),
                        panel.clip.data(), int(panel.exit.size()), panel.exit.data(), clip->currentFrame());
            return;
        }
        Stretch& closing = stretches.emplace_back(Stretch{std::string(panel.clip) + " closing"});
        tap(*exit, closing);
        settle(*clip, closing);
    }

    // The conversation runs on by itself through its sentences and pauses; a panel that halted
    // the narration leaves it waiting for the play button.
    void sentences(Stretch& stretch) {
        stage::Stage& stage = course_.stage();
        const stage::ClipRef conversationClip = stage.at(conversation::names::kConversation);
        const bool waiting = !conversationClip.isPlaying() &&
                             !stage.at(conversation::names::kFirstHalfTrack).isPlaying() &&
                             !stage.at(conversation::names::kSecondHalfTrack).isPlaying() &&
                             !stage.at(conversation::names::kDelayTimer).isPlaying();
        if (waiting) tap(stage.at(behaviour::root::kPlay), stretch);
        int sentence = conversationClip.currentFrame(), changes = 0;
        for (int ticks = 0; changes < kSentences && ticks < kMostConversationTicks; ++ticks) {
            frame(stretch);
            if (conversationClip.currentFrame() != sentence) ++changes;
            sentence = conversationClip.currentFrame();
        }
        if (changes < kSentences) std::printf("  the conversation moved only %d sentences\n", changes);
    }

    // The largest channel difference from a fresh, whole drawing without layers, and after
    // how many ticks it was seen.
    const render::Renderer& renderer() const { return renderer_; }
    int largestDifference() const { return largest_; }
    // How many pixels, over all frames, differed by more than two levels in some channel.
    long pixelsOverTwo() const { return overTwo_; }
    std::uint64_t largestAt() const { return largestAt_; }

private:
    void frame(Stretch& stretch) {
        const auto start = Clock::now();
        course_.tick();
        if (course_.stage().ticks() == countedTick_) countFrame();
        stretch.frames.push_back(timedDraw());
        stretch.ticks.push_back(course_.stage().ticks());
        stretch.draws.push_back(renderer_.stats());
        spare(start, stretch);
    }

    void tap(const stage::ClipRef& control, Stretch& stretch) {
        const auto start = Clock::now();
        course_.stage().click(control);
        stretch.frames.push_back(timedDraw());
        stretch.ticks.push_back(course_.stage().ticks());
        stretch.draws.push_back(renderer_.stats());
        spare(start, stretch);
    }

    // The instructions of one frame's drawing, then of a copy of the pixels it redrew.
    void countFrame() {
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
        draw();
        CALLGRIND_DUMP_STATS_AT("frame");
        const std::vector<render::PixelRect> redrawn = lastRedrawn_;
        cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size_.width, size_.height);
        CALLGRIND_ZERO_STATS;
        cairo_t* cr = cairo_create(copy);
        for (const render::PixelRect& rect : redrawn) cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, target_, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(copy);
        CALLGRIND_DUMP_STATS_AT("copy");
        CALLGRIND_STOP_INSTRUMENTATION;
        long pixels = 0;
        for (const render::PixelRect& rect : redrawn) pixels += rect.area();
        std::printf("  counted the frame after tick %llu: %zu rectangles, %ld pixels redrawn\n",
                    static_cast<unsigned long long>(countedTick_), redrawn.size(), pixels);
        std::fflush(stdout);  // a run under callgrind is often stopped here
        cairo_surface_destroy(copy);
        // The frame is drawn; the timed draw that follows finds nothing to do.
    }

    // The rest of the frame period, as the window spends it; on a slower core the work done so
    // far took `slower_` times as long, and so does each band made in the time left.
    void spare(Clock::time_point start, Stretch& stretch) {
        if (countedTick_ != 0) {
            while (renderer_.prepare(Clock::now() + std::chrono::seconds(10))) {}
            if (check_) compare();
            return;
        }
        using Milliseconds = std::chrono::duration<double, std::milli>;
        const double worked = slower_ * Milliseconds(Clock::now() - start).count();
        const double left = (Milliseconds(period_).count() - kMarginMilliseconds - worked) / slower_;
        const auto spareTime = std::chrono::duration_cast<Clock::duration>(Milliseconds(std::max(left, 0.0)));
        renderer_.prepare(Clock::now() + spareTime);
        const double busy = slower_ * Milliseconds(Clock::now() - start).count();
        stretch.busiest = std::max(stretch.busiest, busy);
        if (check_) compare();
    }

    void settle(const stage::ClipRef& clip, Stretch& stretch) {
        for (int ticks = 0; clip.isPlaying(); ++ticks) {
            if (ticks == kMostPanelTicks) {
                std::printf("  %s still plays after %d ticks\n", std::string(clip.name()).c_str(), ticks);
                return;
            }
            frame(stretch);
        }
    }

    double timedDraw() {
        if (cpuTime_) {
            const double start = threadMilliseconds();
            draw();
            return slower_ * (threadMilliseconds() - start);
        }
        const auto start = Clock::now();
        draw();
        return slower_ * std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    void draw() { lastRedrawn_ = renderer_.draw(course_.stage(), target_, size_.width, size_.height); }

    void compare() {
        cairo_surface_t* fresh = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size_.width, size_.height);
        render::Renderer whole(package_, {kBackground, false});
        whole.draw(course_.stage(), fresh, size_.width, size_.height);
        cairo_surface_flush(target_);
        const int stride = cairo_image_surface_get_stride(fresh);
        const unsigned char* a = cairo_image_surface_get_data(target_);
        const unsigned char* b = cairo_image_surface_get_data(fresh);
        for (long pixel = 0; pixel < long(stride / 4) * size_.height; ++pixel) {
            int worst = 0;
            for (long i = pixel * 4; i < pixel * 4 + 3; ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
            if (worst > 2) ++overTwo_;
            if (worst > largest_) {
                largest_ = worst;
                largestAt_ = course_.stage().ticks();
            }
        }
        cairo_surface_destroy(fresh);
    }


    const content::Package& package_;
    platform::HeadlessPlatform platform_;
    course::Course course_;
    render::Renderer renderer_;
    Size size_;
    double slower_;
    bool cpuTime_;
    std::uint64_t countedTick_ = 0;
    std::vector<render::PixelRect> lastRedrawn_;
    bool check_;
    int largest_ = 0;
    std::uint64_t largestAt_ = 0;
    long overTwo_ = 0;
    Clock::duration period_;
    cairo_surface_t* target_;
};

// The slowest frames of all stretches, slowest first, each with its stretch and the tick after it.
void reportSlowest(const std::vector<Stretch>& stretches, int count) {
    struct Slow {
        double ms;
        const Stretch* stretch;
        std::size_t frame;
    };
    std::vector<Slow> frames;
    for (const Stretch& stretch : stretches)
        for (std::size_t i = 0; i < stretch.frames.size(); ++i)
            frames.push_back({stretch.frames[i], &stretch, i});
    const std::size_t shown = std::min(frames.size(), std::size_t(count));
    std::partial_sort(frames.begin(), frames.begin() + long(shown), frames.end(),
                      [](const Slow& a, const Slow& b) { return a.ms > b.ms; });
    for (std::size_t i = 0; i < shown; ++i) {
        const Stretch& stretch = *frames[i].stretch;
        const render::DrawStats& draw = stretch.draws[frames[i].frame];
        std::printf("  slow: %6.2f ms  %-22s after tick %-6llu %3d rectangles (%d from the base), %4d items painted, "
                    "%4d layers, %d groups\n",
                    frames[i].ms, stretch.name.c_str(), static_cast<unsigned long long>(stretch.ticks[frames[i].frame]),
                    draw.rects, draw.fromBase, draw.itemsPainted, draw.layersComposited, draw.groupsComposited);
    }
}

struct Timing {
    double slower = 1;
    bool cpuTime = false;
    std::uint64_t countedTick = 0;
};

void play(const content::Package& package, Size size, render::RenderOptions options, Timing timing, bool check,
          int slowest) {
    std::printf("%dx%d%s\n", size.width, size.height, timing.slower != 1 ? " (frame work multiplied)" : "");
    Player player(package, size, options, timing.slower, timing.cpuTime, timing.countedTick, check);
    const double first = player.launch();
    std::vector<Stretch> stretches;
    stretches.emplace_back("root frames 2-260");
    player.rootFrames(stretches.back());
    const double beforePanels = residentMegabytes();
    const double layersBefore = double(player.renderer().layerBytes()) / (1 << 20);
    const double buffersBefore = double(player.renderer().screenBufferBytes()) / (1 << 20);
    for (const Panel& panel : kPanels) player.panel(panel, stretches);
    const double afterPanels = residentMegabytes();
    const double layersAfter = double(player.renderer().layerBytes()) / (1 << 20);
    const double buffersAfter = double(player.renderer().screenBufferBytes()) / (1 << 20);
    // A second round shows whether what the first kept (fonts met for the first time, the
    // panels' own state) grows again: what a panel's opening and closing leaves behind would.
    std::vector<Stretch> again;
    for (const Panel& panel : kPanels) player.panel(panel, again);
    const double afterAgain = residentMegabytes();
    stretches.emplace_back("20 sentences");
    player.sentences(stretches.back());

    const double period = 1000 / package.frameRate;
    std::printf("  %-22s %8.2f ms\n", "first frame", first);
    std::vector<double> all;
    double busiest = 0;
    for (const Stretch& stretch : stretches) {
        report(stretch.name, stretch.frames, stretch.busiest, period);
        all.insert(all.end(), stretch.frames.begin(), stretch.frames.end());
        busiest = std::max(busiest, stretch.busiest);
    }
    report("all after the first", all, busiest, period);
    reportSlowest(stretches, slowest);
    std::printf("  resident memory before the panels %.1f MB (layers %.1f MB, screen buffers %.1f MB), after closing "
                "them all %.1f MB (layers %.1f MB, screen buffers %.1f MB)\n",
                beforePanels, layersBefore, buffersBefore, afterPanels, layersAfter, buffersAfter);
    std::printf("  resident memory after opening and closing every panel a second time %.1f MB (layers %.1f MB)\n",
                afterAgain, double(player.renderer().layerBytes()) / (1 << 20));
    std::printf("  layers at the end: %.1f MB of their bound of %.1f MB\n",
                double(player.renderer().layerBytes()) / (1 << 20), double(player.renderer().layerBound()) / (1 << 20));
    if (check)
        std::printf("  largest channel difference from a fresh drawing without layers: %d (after tick %llu); "
                    "pixels more than 2 apart, over all frames: %ld\n",
                    player.largestDifference(), static_cast<unsigned long long>(player.largestAt()),
                    player.pixelsOverTwo());
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder = COURSE_SOURCE_DIR "/course";
    std::string narration = COURSE_NARRATION_DIR;
    Timing timing;
    unsigned long long counted = 0;
    std::vector<Size> sizes;
    bool check = false;
    int slowest = 0;
    render::RenderOptions options{.background = kBackground};
    int megabytes = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        Size size{};
        if (arg.rfind("--package=", 0) == 0) {
            folder = arg.substr(10);
        } else if (arg.rfind("--narration=", 0) == 0) {
            narration = arg.substr(12);
        } else if (std::sscanf(arg.c_str(), "--slower=%lf", &timing.slower) == 1 && timing.slower >= 1) {
        } else if (std::sscanf(arg.c_str(), "--callgrind=%llu", &counted) == 1 && counted > 0) {
            timing.countedTick = counted;
        } else if (std::sscanf(arg.c_str(), "--layer-bytes=%d", &megabytes) == 1 && megabytes >= 0) {
            // A fixed bound, whatever the screen's size.
            options.layerBytes = std::size_t(megabytes) << 20;
            options.layerScreens = 1e9;
        } else if (std::sscanf(arg.c_str(), "--slowest=%d", &slowest) == 1 && slowest >= 0) {
        } else if (arg == "--cpu-time") {
            timing.cpuTime = true;
        } else if (arg == "--check") {
            check = true;
        } else if (std::sscanf(arg.c_str(), "--size=%dx%d", &size.width, &size.height) == 2 && size.width > 0 &&
                   size.height > 0) {
            sizes.push_back(size);
        } else {
            std::fprintf(stderr, "usage: bench_frame_sequence [--package=DIR] [--narration=DIR] [--size=WxH]... "
                                 "[--layer-bytes=MB] [--slower=F] [--cpu-time] [--callgrind=TICK] [--slowest=N] "
                                 "[--check]\n");
            return 2;
        }
    }
    if (sizes.empty()) sizes = {{1600, 720}, {2400, 1080}, {2560, 1440}};
    try {
        const content::Package package = content::loadPackage(folder, {narration});
        std::size_t segments = 0;
        for (const auto& [name, sound] : package.sounds) segments += sound.narration ? 1 : 0;
        std::printf("narration from %s: %zu lessons' sounds\n", narration.c_str(), segments);
        for (const Size& size : sizes) play(package, size, options, timing, check, slowest);
    } catch (const content::LoadError& error) {
        std::fprintf(stderr, "%s", content::formatProblems(error.problems()).c_str());
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory %.1f MB\n", double(usage.ru_maxrss) / 1024);
    return 0;
}
