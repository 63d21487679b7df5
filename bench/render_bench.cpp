// The cost of drawing one full frame through the display tree against drawing the same
// shapes and texts straight with cairo and pango, at 1280x720 and 1920x1080, and the cost of
// a frame where one small thing changed. With a package folder (`--package=DIR` or the
// environment variable COURSE_BENCH_PACKAGE), also the full frame of that package's stage.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <cairo.h>
#include <pango/pangocairo.h>

#include "content/load_package.h"
#include "render/cairo/renderer.h"
#include "stage/stage.h"

namespace {

// Stage units, not pixels. Being doubles, they also keep width / kStageWidth from being an integer
// division: 1920 / 1280 gives 1.5.
constexpr double kStageWidth = 1280, kStageHeight = 720;
constexpr int kColumns = 6, kRows = 4;

// One card of the synthetic screen: a rounded panel with a gradient and a border, a round
// badge, a star with a radial gradient and two lines of text; every third card is turned.
struct Card {
    // The corner the card is placed at, in stage units, and its turn about that corner in degrees.
    double x, y, rotation;
    stage::Rgba top, bottom, badge;
    std::string caption;
};

// Both screens are built from this list, so a change here alters the two sides of the comparison
// alike.
std::vector<Card> cards() {
    std::vector<Card> out;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int i = row * kColumns + column;
            // The remainder is 0 to 199, so a channel lies between 40 and 239 and fits its byte.
            // For card 7 and base 170: 170 + 259 = 429, remainder 29, shade 69.
            const auto shade = [i](int base) { return std::uint8_t((base + 37 * i) % 200 + 40); };
            // Card 7 is row 1, column 1, so it stands at (230, 188). The last card starts at
            // (1070, 544) and, at 200 by 168, still ends inside the stage.
            out.push_back({20.0 + column * 210, 10.0 + row * 178, i % 3 == 0 ? 4.0 : 0.0,
                           {shade(10), shade(90), shade(170), 255}, {shade(60), shade(20), shade(120), 255},
                           {shade(150), shade(40), shade(80), 255},
                           "Card " + std::to_string(i) + ": Hello, my name is Susan. Nice to meet you!"});
        }
    }
    return out;
}

// The star's points, in the card's coordinates.
std::vector<std::pair<double, double>> starPoints() {
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k < 10; ++k) {
        // Steps of 36 degrees starting straight up, as y grows downwards. Even points lie on the
        // outer radius and odd ones on the inner: k = 0 gives (150, 20), k = 1 about (157.6,
        // 39.5).
        const double angle = k * std::numbers::pi / 5 - std::numbers::pi / 2;
        const double radius = k % 2 == 0 ? 30 : 13;
        points.emplace_back(150 + radius * std::cos(angle), 50 + radius * std::sin(angle));
    }
    return points;
}

// Sets only the y ends and leaves the x ends at Paint's defaults.
stage::Paint linear(double y0, double y1, stage::Rgba from, stage::Rgba to) {
    stage::Paint p;
    p.kind = stage::Paint::Kind::Linear;
    p.y0 = y0;
    p.y1 = y1;
    p.stops = {{0, from}, {1, to}};
    return p;
}

stage::Paint radial(double cx, double cy, double r, stage::Rgba inner, stage::Rgba outer) {
    stage::Paint p;
    p.kind = stage::Paint::Kind::Radial;
    // Both circles share one centre, so the colour depends only on the distance from it.
    p.x0 = p.x1 = cx;
    p.y0 = p.y1 = cy;
    p.r1 = r;
    p.stops = {{0, inner}, {1, outer}};
    return p;
}

stage::Paint solid(stage::Rgba c) {
    stage::Paint p;
    p.kind = stage::Paint::Kind::Solid;
    p.color = c;
    return p;
}

constexpr stage::Rgba kWhite{255, 255, 255, 255};
constexpr stage::Rgba kInk{20, 20, 40, 255};
constexpr stage::Rgba kGold{255, 220, 90, 255};
constexpr stage::Rgba kOrange{230, 120, 20, 255};

// The synthetic screen as symbols on a live stage.
struct TreeScreen {
    // A deque, because placements point at symbols while more are still being added: growing at
    // the end leaves the earlier ones where they are, which a vector would not. Declared before
    // the stage, so they are also destroyed after it.
    std::deque<stage::Symbol> symbols;
    stage::ScriptBook scripts;
    std::unique_ptr<stage::Stage> stage;

    // Builds the symbols bottom up for each card (look, text, then the clip holding both) and
    // starts the stage once the whole tree is in place. Sizes, colours and order repeat those in
    // DirectScreen::draw by hand, so the two must be changed together or the ratio compares
    // different pictures.
    TreeScreen() {
        stage::Symbol& root = make("root", stage::SymbolKind::Clip);
        stage::Symbol& backdrop = make("backdrop", stage::SymbolKind::Drawing);
        stage::Primitive back;
        back.w = kStageWidth;
        back.h = kStageHeight;
        back.fill = linear(0, kStageHeight, {240, 244, 250, 255}, {200, 210, 230, 255});
        backdrop.primitives.push_back(back);
        place(root, "", backdrop, {});

        std::string star;
        // Gives "M 150.000000 20.000000 L 157.641208 39.482779 ...": the empty string marks the
        // first point, which moves while the rest draw lines.
        for (const auto& [x, y] : starPoints()) star += (star.empty() ? "M " : " L ") + std::to_string(x) + " " + std::to_string(y);
        star += " Z";
        int i = 0;
        for (const Card& card : cards()) {
            const std::string name = "card" + std::to_string(i++);
            stage::Symbol& look = make(name + "Look", stage::SymbolKind::Drawing);
            stage::Primitive panel;
            panel.w = 200;
            panel.h = 168;
            panel.radius = 12;
            panel.fill = linear(0, 168, card.top, card.bottom);
            panel.stroke = solid(kWhite);
            panel.strokeWidth = 2;
            look.primitives.push_back(panel);
            stage::Primitive badge;
            badge.kind = stage::Primitive::Kind::Ellipse;
            badge.x = 15;
            badge.y = 15;
            // A box from 15 to 75 both ways, which is the circle of radius 30 about (45, 45) that
            // the direct drawing makes.
            badge.w = badge.h = 60;
            badge.fill = solid(card.badge);
            look.primitives.push_back(badge);
            stage::Primitive shape;
            shape.kind = stage::Primitive::Kind::Path;
            shape.path = star;
            shape.fill = radial(150, 50, 30, kGold, kOrange);
            look.primitives.push_back(shape);

            stage::Symbol& text = make(name + "Text", stage::SymbolKind::Text);
            text.text.text = card.caption;
            text.text.x = 10;
            text.text.y = 95;
            // The wrapping width must equal the one given to the Pango layouts, or the captions
            // could break into different lines on the two sides.
            text.text.w = 180;
            text.text.h = 68;
            text.text.size = 16;
            text.text.color = kInk;

            stage::Symbol& clip = make(name, stage::SymbolKind::Clip);
            place(clip, "", look, {});
            // The instance name matters: BM_OneChangeDisplayTree finds the text by the path
            // "card7/caption".
            place(clip, "caption", text, {});
            // Position and turn go on the clip, so that look and caption move as one, like the
            // single translate and rotate of the direct drawing.
            place(root, name, clip, {.x = card.x, .y = card.y, .rotation = card.rotation});
        }
        stage = std::make_unique<stage::Stage>(root, scripts);
        stage->launch();
    }

    // The reference returned stays valid through later calls, and the constructor relies on this
    // by holding `root` throughout.
    stage::Symbol& make(const std::string& name, stage::SymbolKind kind) {
        stage::Symbol& s = symbols.emplace_back();
        s.name = name;
        s.kind = kind;
        return s;
    }

    // Keeps the address of `of`, not a copy, so the symbol must outlive the placement; those in
    // `symbols` do.
    static void place(stage::Symbol& parent, const std::string& name, const stage::Symbol& of, stage::Transform t) {
        stage::Placement& p = parent.placements.emplace_back();
        p.instanceName = name;
        p.symbol = &of;
        p.keys.push_back({1, t});
    }
};

// The same screen drawn by hand: paths, patterns and layouts made once, then only drawing.
class DirectScreen {
public:
    DirectScreen() : cards_(cards()), star_(starPoints()) {
        // The default font map belongs to Pango, so the destructor does not release it; the
        // context made from it is ours.
        PangoFontMap* fonts = pango_cairo_font_map_get_default();
        context_ = pango_font_map_create_context(fonts);
        cairo_font_options_t* options = cairo_font_options_create();
        // With metric hinting, outline hinting and position rounding (below) all off, glyph
        // advances are not snapped to whole pixels, so text keeps its proportions when the stage
        // is scaled.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(context_, options);
        // The context has taken its own copy of the options, so ours can go.
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context_, FALSE);
        PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
        // An absolute size is in device units rather than points, so no screen resolution enters:
        // 16 here is 16 stage units before cairo's scale.
        pango_font_description_set_absolute_size(font, 16 * PANGO_SCALE);
        backdrop_ = gradient(cairo_pattern_create_linear(0, 0, 0, kStageHeight), {240, 244, 250, 255}, {200, 210, 230, 255});
        starFill_ = gradient(cairo_pattern_create_radial(150, 50, 0, 150, 50, 30), kGold, kOrange);
        for (const Card& card : cards_) {
            PangoLayout* layout = pango_layout_new(context_);
            // The layout copies the description, which is why one serves all the cards and is
            // freed after the loop.
            pango_layout_set_font_description(layout, font);
            pango_layout_set_text(layout, card.caption.c_str(), -1);
            pango_layout_set_width(layout, 180 * PANGO_SCALE);
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
            // Layouts and panel patterns are added once per card in card order, so index i in
            // draw() means the same card in all three vectors.
            layouts_.push_back(layout);
            panels_.push_back(gradient(cairo_pattern_create_linear(0, 0, 0, 168), card.top, card.bottom));
        }
        pango_font_description_free(font);
    }
    ~DirectScreen() {
        for (PangoLayout* layout : layouts_) g_object_unref(layout);
        for (cairo_pattern_t* pattern : panels_) cairo_pattern_destroy(pattern);
        cairo_pattern_destroy(backdrop_);
        cairo_pattern_destroy(starFill_);
        g_object_unref(context_);
    }
    // A copy would hold the same raw handles and release them a second time.
    DirectScreen(const DirectScreen&) = delete;
    DirectScreen& operator=(const DirectScreen&) = delete;

    void draw(cairo_surface_t* target, int width, int height) {
        cairo_t* cr = cairo_create(target);
        // From here on coordinates are stage units: a 1920x1080 target gives a factor of 1.5 both
        // ways.
        cairo_scale(cr, width / kStageWidth, height / kStageHeight);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_rectangle(cr, 0, 0, kStageWidth, kStageHeight);
        cairo_set_source(cr, backdrop_);
        cairo_fill(cr);
        for (std::size_t i = 0; i < cards_.size(); ++i) {
            const Card& card = cards_[i];
            cairo_save(cr);
            cairo_translate(cr, card.x, card.y);
            // Cairo wants radians: 4 degrees is about 0.07. Coming after the translate, the turn
            // is about the card's own corner, not the stage's.
            cairo_rotate(cr, card.rotation * std::numbers::pi / 180);
            roundedPanel(cr);
            cairo_set_source(cr, panels_[i]);
            // Keeps the path for the border; a plain fill would clear it and leave the stroke
            // nothing to draw.
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            // Points are transformed as they enter the path, and the path is not part of the saved
            // state. The unit circle therefore becomes one of radius 30 about (45, 45) and
            // survives the restore, which brings back the card's scale before the fill.
            cairo_save(cr);
            cairo_translate(cr, 45, 45);
            cairo_scale(cr, 30, 30);
            cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
            cairo_restore(cr);
            cairo_set_source_rgb(cr, card.badge.r / 255.0, card.badge.g / 255.0, card.badge.b / 255.0);
            cairo_fill(cr);
            for (std::size_t k = 0; k < star_.size(); ++k)
                (k == 0 ? cairo_move_to : cairo_line_to)(cr, star_[k].first, star_[k].second);
            cairo_close_path(cr);
            cairo_set_source(cr, starFill_);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, kInk.r / 255.0, kInk.g / 255.0, kInk.b / 255.0);
            // The layout's top left corner goes to the current point, so (10, 95) matches the text
            // box of the tree's caption.
            cairo_move_to(cr, 10, 95);
            pango_cairo_show_layout(cr, layouts_[i]);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        // Completes any pending drawing to the surface, so that it falls within the measured time.
        cairo_surface_flush(target);
    }

private:
    // Returns the pattern it was given, so a freshly created one can be passed straight in; the
    // caller still owns it. Alpha is left out, which suits the opaque colours used here.
    static cairo_pattern_t* gradient(cairo_pattern_t* pattern, stage::Rgba from, stage::Rgba to) {
        cairo_pattern_add_color_stop_rgb(pattern, 0, from.r / 255.0, from.g / 255.0, from.b / 255.0);
        cairo_pattern_add_color_stop_rgb(pattern, 1, to.r / 255.0, to.g / 255.0, to.b / 255.0);
        return pattern;
    }
    static void roundedPanel(cairo_t* cr) {
        const double r = 12, w = 200, h = 168, pi = std::numbers::pi;
        // Drops the current point. The caption's cairo_move_to leaves one behind, and the first
        // arc would otherwise be joined to it by a stray line.
        cairo_new_sub_path(cr);
        // The corners run clockwise from the top right, whose centre is (188, 12). Cairo joins
        // each arc to the end of the one before, which draws the sides; closing the path adds the
        // top edge from (12, 0) to (188, 0).
        cairo_arc(cr, w - r, r, r, -pi / 2, 0);
        cairo_arc(cr, w - r, h - r, r, 0, pi / 2);
        cairo_arc(cr, r, h - r, r, pi / 2, pi);
        cairo_arc(cr, r, r, r, pi, 3 * pi / 2);
        cairo_close_path(cr);
    }

    std::vector<Card> cards_;
    std::vector<std::pair<double, double>> star_;
    PangoContext* context_ = nullptr;
    cairo_pattern_t* backdrop_ = nullptr;
    cairo_pattern_t* starFill_ = nullptr;
    std::vector<cairo_pattern_t*> panels_;
    std::vector<PangoLayout*> layouts_;
};

// Owns one image surface for a benchmark's whole run; copying is barred because both copies would
// destroy it.
struct Target {
    explicit Target(int w, int h) : width(w), height(h), surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {}
    ~Target() { cairo_surface_destroy(surface); }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    int width, height;
    cairo_surface_t* surface;
};

void BM_FullFrameDisplayTree(benchmark::State& state) {
    TreeScreen screen;
    Target target(int(state.range(0)), int(state.range(1)));
    render::Renderer renderer(kStageWidth, kStageHeight);
    for (auto _ : state) {
        // Makes the coming draw a full frame again. The stage does not change between rounds, so
        // without this the later ones would not measure one.
        renderer.invalidate();
        renderer.draw(*screen.stage, target.surface, target.width, target.height);
    }
}

void BM_FullFrameDirect(benchmark::State& state) {
    DirectScreen screen;
    Target target(int(state.range(0)), int(state.range(1)));
    // Patterns and layouts were made with the screen, outside the loop, so only drawing is timed.
    for (auto _ : state) screen.draw(target.surface, target.width, target.height);
}

// One caption's colour flips each frame: only the pixels around it are redrawn.
void BM_OneChangeDisplayTree(benchmark::State& state) {
    TreeScreen screen;
    Target target(int(state.range(0)), int(state.range(1)));
    render::Renderer renderer(kStageWidth, kStageHeight);
    // The first frame is drawn in full before timing starts, leaving the loop with just the
    // change.
    renderer.draw(*screen.stage, target.surface, target.width, target.height);
    stage::ClipRef caption = screen.stage->at("card7/caption");
    bool orange = false;
    for (auto _ : state) {
        // Flips before drawing, so even the first timed round differs from the frame drawn above.
        orange = !orange;
        caption.setColor(orange ? stage::ColorTransform{.rm = 1, .gm = 0.5, .bm = 0.1} : stage::ColorTransform{});
        renderer.draw(*screen.stage, target.surface, target.width, target.height);
    }
}

// The stage is built on the package's root and the scripts, so it is declared last and destroyed
// first.
struct PackageScreen {
    content::Package package;
    stage::ScriptBook scripts;
    std::unique_ptr<stage::Stage> stage;
};

// Borrows the screen that main filled; its stage must already be launched. As in the synthetic
// benchmark, each round is invalidated to force a full frame.
void BM_FullFramePackage(benchmark::State& state, PackageScreen* screen) {
    Target target(int(state.range(0)), int(state.range(1)));
    render::Renderer renderer(screen->package);
    for (auto _ : state) {
        renderer.invalidate();
        renderer.draw(*screen->stage, target.surface, target.width, target.height);
    }
}

// Prints, after the runs, how the display tree's median compares with direct drawing.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Keeps medians under keys such as "BM_FullFrameDisplayTree/1280/720". The time is in the
        // benchmark's own unit, milliseconds by way of sizes().
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
        // The base class still prints the usual table; the override only listens in.
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // Pairs the two benchmarks by size: "BM_FullFrameDisplayTree/1920/1080" leaves
        // "1920/1080", which is then looked up under the direct drawing's name. Renaming either
        // function would silently end the comparison.
        for (const auto& [name, tree] : medians_) {
            const std::string prefix = "BM_FullFrameDisplayTree/";
            if (name.rfind(prefix, 0) != 0) continue;
            const std::string size = name.substr(prefix.size());
            const auto direct = medians_.find("BM_FullFrameDirect/" + size);
            // The direct benchmark may not have run, for instance when a filter on the command
            // line left it out.
            if (direct == medians_.end()) continue;
            std::printf("%s: display tree / direct = %.3f (medians %.3f ms and %.3f ms)\n", size.c_str(),
                        tree / direct->second, tree, direct->second);
        }
    }

private:
    std::map<std::string, double> medians_;
};

// The repetitions are what give rise to the median that RatioReporter collects, and the
// millisecond unit is what its printed line assumes.
void sizes(benchmark::internal::Benchmark* b) {
    b->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_FullFrameDisplayTree)->Apply(sizes);
BENCHMARK(BM_FullFrameDirect)->Apply(sizes);
BENCHMARK(BM_OneChangeDisplayTree)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
    std::string packageFolder;
    // Read first, so that a --package argument overrides it. An unset variable gives null and
    // leaves the folder empty.
    if (const char* fromEnvironment = std::getenv("COURSE_BENCH_PACKAGE")) packageFolder = fromEnvironment;
    std::vector<char*> rest;
    // Starts at 0 so that the program's name stays in front, where Initialize expects it. The
    // package option is taken out and the other arguments are passed on; if it is given twice, the
    // last one wins.
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--package=", 0) == 0)
            packageFolder = arg.substr(10);
        else
            rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());

    // The registered benchmark keeps a pointer to this, so it has to live until the runs are over.
    PackageScreen screen;
    if (!packageFolder.empty()) {
        try {
            screen.package = content::loadPackage(packageFolder);
        } catch (const content::LoadError& error) {
            // A package that cannot be loaded ends the program here, before any benchmark has run.
            std::fprintf(stderr, "%s", content::formatProblems(error.problems()).c_str());
            return 1;
        }
        // Made only once the package sits in `screen`, because the stage is given the root of that
        // very object.
        screen.stage = std::make_unique<stage::Stage>(screen.package.root(), screen.scripts, screen.package.frameRate);
        screen.stage->launch();
        // Registered at run time, as it exists only when a folder was given; it must come before
        // RunSpecifiedBenchmarks to be included.
        benchmark::RegisterBenchmark("BM_FullFramePackage", BM_FullFramePackage, &screen)->Apply(sizes);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
