// One frame of a stage turned, once, into plain cairo and pango work: every shape's path,
// every source with its colour levels already applied, every text's layout, each with its
// final matrix. Drawing it issues only cairo and pango calls, with no tree to walk, no
// damage to find and nothing to look up.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <cairo.h>
#include <pango/pangocairo.h>

#include "render/bitmaps.h"
#include "render/cairo/cairo_painter.h"
#include "render/cairo/owned.h"
#include "render/display_list.h"
#include "render/outline.h"
#include "render/text_layouts.h"
#include "stage/stage.h"

namespace bench {

class DirectFrame {
public:
    // Collects what `stage` shows now, the stage (stageWidth x stageHeight) stretched over a
    // target of width x height pixels painted with `background` first.
    DirectFrame(stage::Stage& stage, double stageWidth, double stageHeight, int width, int height,
                stage::Rgba background);

    void draw(cairo_surface_t* target) const;

    struct Counts {
        std::size_t shapes = 0, texts = 0, pictures = 0, sliders = 0;
    };
    const Counts& counts() const { return counts_; }

private:
    struct ReleasePath {
        void operator()(cairo_path_t* path) const { cairo_path_destroy(path); }
    };
    using Path = std::unique_ptr<cairo_path_t, ReleasePath>;
    using Pattern = render::Owned<cairo_pattern_t>;

    // A filled and perhaps stroked path, a laid-out text, or a picture, under its matrix.
    struct Step {
        enum class Kind : unsigned char { Shape, Text, Picture };
        Kind kind = Kind::Shape;
        cairo_matrix_t matrix{1, 0, 0, 1, 0, 0};
        Path path;           // Shape; Text: its box, for clipping
        Pattern fill;        // Shape: may be empty; Text: the text's colour
        Pattern stroke;      // Shape: may be empty
        double strokeWidth = 0;
        bool clip = false;                   // Text: some ink leaves the box
        PangoLayout* layout = nullptr;       // Text: held by layouts_
        double textX = 0, textY = 0;         // Text: where the layout starts
        cairo_surface_t* picture = nullptr;  // Picture: held by bitmaps_
        double boxW = 0, boxH = 0, opacity = 1;
    };

    void shape(const render::DrawItem& item, const render::ColorChain& chain);
    void text(stage::Stage& stage, const render::DrawItem& item, const render::ColorChain& chain);
    void picture(const render::DrawItem& item, const render::ColorChain& chain);
    void slider(const render::DrawItem& item, const render::ColorChain& chain);
    Step& add(Step::Kind kind, const render::Matrix& matrix);
    Path traced(const std::function<void(cairo_t*)>& trace) const;

    Pattern background_;
    std::vector<Step> steps_;
    render::OutlineCache outlines_;
    render::CairoDevice device_;  // pango's layouts and cairo's pictures, as the renderer has them
    render::TextLayouts layouts_{device_.texts()};
    render::Bitmaps bitmaps_{device_};
    render::Owned<cairo_surface_t> scratchSurface_;
    render::Owned<cairo_t> scratch_;
    Counts counts_;
};

}  // namespace bench
