// Collecting one frame's cairo and pango work from its display list, and drawing it.
#include "main_screen/direct_frame.h"

#include <numbers>

#include "render/slider_geometry.h"

namespace bench {

namespace {

// Turns a stage's display list into a list of prepared steps once, in the constructor, so that
// draw() can replay them onto a target repeatedly without tracing paths, building paints or laying
// out text again. Shapes, text backgrounds and slider parts all become path steps; text and
// pictures have their own kinds. Steps keep the order of the display list, and that is the
// painting order. The layouts and pictures they point to must stay valid until the last draw().
cairo_pattern_t* solidPattern(const render::Channels& c) {
    return cairo_pattern_create_rgba(c[0] / 255, c[1] / 255, c[2] / 255, c[3] / 255);
}

// The paint as a ready source with the colour levels over it applied; null for no paint.
cairo_pattern_t* patternOf(const stage::Paint& paint, const render::ColorChain& chain) {
    using Kind = stage::Paint::Kind;
    switch (paint.kind) {
    case Kind::None: return nullptr;
    case Kind::Solid: return solidPattern(chain.map(paint.color));
    case Kind::Linear:
    case Kind::Radial: break;
    }
    // Only gradients get this far. Their points and radii stay in the item's own coordinates, and
    // the step's matrix places them when drawing.
    cairo_pattern_t* pattern =
        paint.kind == Kind::Linear
            ? cairo_pattern_create_linear(paint.x0, paint.y0, paint.x1, paint.y1)
            : cairo_pattern_create_radial(paint.x0, paint.y0, paint.r0, paint.x1, paint.y1, paint.r1);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    // The colour levels are applied to the stops here, so draw() needs no chain. Channels run to
    // 255 and cairo expects 0 to 1: 51 becomes 0.2.
    for (const render::MappedStop& stop : chain.mapStops(paint.stops))
        cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.color[0] / 255, stop.color[1] / 255,
                                          stop.color[2] / 255, stop.color[3] / 255);
    return pattern;
}

}  // namespace

// One pixel is enough for the scratch surface, since paths are only traced on it and never
// painted. It must be initialised before the context made from it. Width and height scale
// separately: a stage 800 wide drawn 1600 wide gets a factor of 2 across, whatever the factor
// down.
DirectFrame::DirectFrame(stage::Stage& stage, double stageWidth, double stageHeight, int width, int height,
                         stage::Rgba background)
    : background_(solidPattern(render::channelsOf(background))),
      scratchSurface_(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)),
      scratch_(cairo_create(scratchSurface_.get())) {
    render::DisplayList list;
    render::buildDisplayList(stage, render::Matrix::scaling(width / stageWidth, height / stageHeight), list);
    for (const render::DrawItem& item : list.items) {
        const render::ColorChain chain = list.chainOf(item);
        switch (item.kind) {
        case render::DrawItem::Kind::Shape: shape(item, chain); break;
        case render::DrawItem::Kind::Text: text(stage, item, chain); break;
        case render::DrawItem::Kind::Bitmap: picture(item, chain); break;
        case render::DrawItem::Kind::Slider: slider(item, chain); break;
        }
    }
}

// Callers finish filling one step before they add another, so no returned reference has to outlive
// a later growth of the list.
DirectFrame::Step& DirectFrame::add(Step::Kind kind, const render::Matrix& m) {
    Step& step = steps_.emplace_back();
    step.kind = kind;
    cairo_matrix_init(&step.matrix, m.xx, m.yx, m.xy, m.yy, m.x0, m.y0);
    return step;
}

// Records a path on the shared scratch context, in the item's own coordinates because no matrix is
// set there. Clearing before and after keeps one trace from leaking into the next.
DirectFrame::Path DirectFrame::traced(const std::function<void(cairo_t*)>& trace) const {
    cairo_new_path(scratch_.get());
    trace(scratch_.get());
    Path path(cairo_copy_path(scratch_.get()));
    cairo_new_path(scratch_.get());
    return path;
}

void DirectFrame::shape(const render::DrawItem& item, const render::ColorChain& chain) {
    const stage::Primitive& primitive = *item.primitive;
    const render::Outline& outline = outlines_.of(primitive);
    Pattern fill(patternOf(primitive.fill, chain));
    Pattern stroke(primitive.strokeWidth > 0 ? patternOf(primitive.stroke, chain) : nullptr);
    // Leaving before add() means that an item with nothing to paint is neither counted nor given a
    // step; the patterns already made are released by their owners.
    if (outline.empty() || (!fill && !stroke)) return;
    ++counts_.shapes;
    Step& step = add(Step::Kind::Shape, item.matrix);
    step.path = traced([&](cairo_t* cr) {
        using Op = render::Outline::Op;
        for (const render::Outline::Segment& g : outline.segments) {
            switch (g.op) {
            case Op::Move: cairo_move_to(cr, g.p[0], g.p[1]); break;
            case Op::Line: cairo_line_to(cr, g.p[0], g.p[1]); break;
            case Op::Curve: cairo_curve_to(cr, g.p[0], g.p[1], g.p[2], g.p[3], g.p[4], g.p[5]); break;
            case Op::Close: cairo_close_path(cr); break;
            }
        }
    });
    step.fill = std::move(fill);
    step.stroke = std::move(stroke);
    step.strokeWidth = primitive.strokeWidth;
}

void DirectFrame::text(stage::Stage& stage, const render::DrawItem& item, const render::ColorChain& chain) {
    const stage::TextDef& def = item.symbol->text;
    const render::LaidText& laid = layouts_.layoutFor(item.owner, def, stage.get(item.owner)->text);
    if (def.w <= 0 || def.h <= 0) return;
    ++counts_.texts;
    const auto box = [&](cairo_t* cr) { cairo_rectangle(cr, def.x, def.y, def.w, def.h); };
    // The background becomes a separate step added ahead of the text, so it lies underneath. The
    // item still counts as one text.
    if (Pattern behind{patternOf(def.background, chain)}) {
        Step& back = add(Step::Kind::Shape, item.matrix);
        back.path = traced(box);
        back.fill = std::move(behind);
    }
    Step& step = add(Step::Kind::Text, item.matrix);
    // This box is used only as a clip, and draw() reads it only when the text overflows.
    step.path = traced(box);
    step.fill.reset(solidPattern(chain.map(def.color)));
    step.clip = laid.overflows;
    step.layout = static_cast<const render::PangoTextLayout&>(*laid.layout).pango();
    step.textX = def.x + laid.offsetX;
    step.textY = def.y;
}

void DirectFrame::picture(const render::DrawItem& item, const render::ColorChain& chain) {
    const stage::BitmapDef& def = item.symbol->bitmap;
    // Opacity alone can be applied while painting, so the plain picture serves. Any other colour
    // change needs a recoloured copy.
    const bool recolour = !chain.opacityOnly();
    const render::Surface* surface = recolour ? bitmaps_.recoloured(def.file, chain) : bitmaps_.picture(def.file);
    // Besides a missing picture, this keeps out zero sizes, by which draw() would divide.
    if (!surface || surface->width() == 0 || surface->height() == 0) return;
    cairo_surface_t* picture = render::cairoOf(*surface);
    ++counts_.pictures;
    Step& step = add(Step::Kind::Picture, item.matrix);
    step.picture = picture;
    step.boxW = def.w;
    step.boxH = def.h;
    // The recoloured copy was made with the whole chain, so painting it at 1 avoids applying
    // opacity twice.
    step.opacity = recolour ? 1 : chain.opacity();
}

void DirectFrame::slider(const render::DrawItem& item, const render::ColorChain& chain) {
    const stage::SliderDef& def = item.symbol->slider;
    const render::SliderGeometry g = render::sliderGeometry(def, item.sliderValue);
    ++counts_.sliders;
    Step& track = add(Step::Kind::Shape, item.matrix);
    track.path = traced([&](cairo_t* cr) {
        // A radius of half the height makes both ends semicircles: a track 8 high gets r = 4.
        // Cairo joins successive arcs with straight lines, which form the long sides.
        const double r = g.trackH / 2, pi = std::numbers::pi;
        cairo_new_sub_path(cr);
        cairo_arc(cr, g.trackX + g.trackW - r, g.trackY + r, r, -pi / 2, 0);
        cairo_arc(cr, g.trackX + g.trackW - r, g.trackY + g.trackH - r, r, 0, pi / 2);
        cairo_arc(cr, g.trackX + r, g.trackY + g.trackH - r, r, pi / 2, pi);
        cairo_arc(cr, g.trackX + r, g.trackY + r, r, pi, 3 * pi / 2);
        cairo_close_path(cr);
    });
    track.fill.reset(solidPattern(chain.map(def.track)));
    // Added after the track so that it is painted on top.
    Step& thumb = add(Step::Kind::Shape, item.matrix);
    thumb.path = traced([&](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, g.thumbX, g.thumbY, g.thumbRadius, 0, 2 * std::numbers::pi);
    });
    thumb.fill.reset(solidPattern(chain.map(def.thumb)));
}

void DirectFrame::draw(cairo_surface_t* target) const {
    cairo_t* cr = cairo_create(target);
    // SOURCE replaces whatever the target held, so a reused surface shows nothing of its previous
    // drawing; the steps then blend with OVER.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source(cr, background_.get());
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, render::kMiterLimit);
    for (const Step& step : steps_) {
        // This replaces the previous step's matrix rather than multiplying it, so it must precede
        // the path, which is stored in item coordinates. Line widths and gradients scale with it
        // too.
        cairo_set_matrix(cr, &step.matrix);
        switch (step.kind) {
        case Step::Kind::Shape:
            cairo_append_path(cr, step.path.get());
            if (step.fill) {
                cairo_set_source(cr, step.fill.get());
                // Preserving the path lets the stroke follow the same outline, over the fill.
                cairo_fill_preserve(cr);
            }
            if (step.stroke) {
                cairo_set_source(cr, step.stroke.get());
                cairo_set_line_width(cr, step.strokeWidth);
                cairo_stroke_preserve(cr);
            }
            // Both calls above keep the path, so without this the next shape would be appended to
            // it.
            cairo_new_path(cr);
            break;
        case Step::Kind::Text:
            if (step.clip) {
                // A clip can only shrink until it is restored, so without the save every later
                // step would be cut to this box.
                cairo_save(cr);
                cairo_append_path(cr, step.path.get());
                cairo_clip(cr);
            }
            cairo_set_source(cr, step.fill.get());
            cairo_move_to(cr, step.textX, step.textY);
            pango_cairo_show_layout(cr, step.layout);
            cairo_new_path(cr);
            if (step.clip) cairo_restore(cr);
            break;
        case Step::Kind::Picture: {
            const double width = cairo_image_surface_get_width(step.picture);
            const double height = cairo_image_surface_get_height(step.picture);
            cairo_save(cr);
            cairo_rectangle(cr, 0, 0, step.boxW, step.boxH);
            // With PAD the picture's source has no outer edge, so the clip is what confines the
            // paint to the box.
            cairo_clip(cr);
            // Maps picture pixels to the box: 200 pixels across a box 100 wide gives 0.5.
            cairo_scale(cr, step.boxW / width, step.boxH / height);
            cairo_set_source_surface(cr, step.picture, 0, 0);
            // Repeats the edge pixels outward, so that filtering at the border does not mix in
            // transparency. It acts on the current source and so must follow the call that sets
            // it.
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
            cairo_paint_with_alpha(cr, step.opacity);
            cairo_restore(cr);
            break;
        }
        }
    }
    cairo_destroy(cr);
    // Completes pending drawing, so that the caller can read the target's pixels directly.
    cairo_surface_flush(target);
}

}  // namespace bench
