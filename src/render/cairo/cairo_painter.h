// The desktop's painter: every operation of render::Painter as the cairo calls it stands for,
// on cairo image surfaces, with pictures read by cairo's PNG reader and text laid out by pango.
#pragma once

#include <memory>
#include <string>

#include <cairo.h>

#include "render/cairo/owned.h"
#include "render/cairo/pango_text.h"
#include "render/painter.h"

namespace render {

// A cairo surface, owned or lent (the window's target, which its owner keeps).
class CairoSurface : public Surface {
public:
    // The pointer is read from owned_, not from the moved-out parameter, so owned_ has to stay
    // declared before surface_.
    explicit CairoSurface(Owned<cairo_surface_t> owned) : owned_(std::move(owned)), surface_(owned_.get()) {}
    // owned_ stays empty here, so destroying this object releases nothing; the lender must keep
    // the surface alive for as long as this object is used.
    explicit CairoSurface(cairo_surface_t* lent) : surface_(lent) {}

    // The size comes from cairo's image-surface calls, which give 0 for any other kind of surface.
    int width() const override { return cairo_image_surface_get_width(surface_); }
    int height() const override { return cairo_image_surface_get_height(surface_); }
    cairo_surface_t* cairo() const { return surface_; }

private:
    Owned<cairo_surface_t> owned_;
    cairo_surface_t* surface_;
};

class CairoPainter : public Painter {
public:
    // cairo_create takes its own reference to the target, so the plain pointer kept for flushing
    // stays valid as long as cr_ lives.
    explicit CairoPainter(cairo_surface_t* target) : cr_(cairo_create(target)), target_(target) {}

    void save() override { cairo_save(cr()); }
    void restore() override { cairo_restore(cr()); }
    void setMatrix(const Matrix& matrix) override;
    // Multiplies into the current matrix, while setMatrix replaces it, so a scale set before
    // setMatrix is lost.
    void scale(double sx, double sy) override { cairo_scale(cr(), sx, sy); }

    void newPath() override { cairo_new_path(cr()); }
    void moveTo(double x, double y) override { cairo_move_to(cr(), x, y); }
    void lineTo(double x, double y) override { cairo_line_to(cr(), x, y); }
    void curveTo(double x1, double y1, double x2, double y2, double x, double y) override {
        cairo_curve_to(cr(), x1, y1, x2, y2, x, y);
    }
    void closePath() override { cairo_close_path(cr()); }
    void rectangle(double x, double y, double w, double h) override { cairo_rectangle(cr(), x, y, w, h); }
    // Angles are in radians. If the path already has a current point, cairo joins it to the start
    // of the arc with a line; begin a new path or move first to avoid that.
    void arc(double cx, double cy, double radius, double from, double to) override {
        cairo_arc(cr(), cx, cy, radius, from, to);
    }
    void ellipse(double x, double y, double w, double h) override;

    void setColor(const PaintColor& c) override { cairo_set_source_rgba(cr(), c.r, c.g, c.b, c.a); }
    void setLinearGradient(double x0, double y0, double x1, double y1, const std::vector<PaintStop>& stops) override;
    void setRadialGradient(double x0, double y0, double r0, double x1, double y1, double r1,
                           const std::vector<PaintStop>& stops) override;

    // The path is kept, so the same shape can be filled and then stroked. The next shape needs
    // newPath, or it is added to this one.
    void fill() override { cairo_fill_preserve(cr()); }
    void stroke(double width) override;
    // Each clip narrows the one before it; only a restore to an earlier save widens it again. The
    // path is kept here too.
    void clip() override { cairo_clip_preserve(cr()); }

    void fillClip(const PaintColor& color) override;
    void copySurface(const Surface& surface) override;
    void drawSurface(const Surface& surface, double x, double y, double alpha) override;
    void drawImage(const Surface& image, double alpha) override;
    void drawText(const TextLayout& layout, double left, double top) override;

    // Finishes pending drawing on the target, which cairo requires before its pixels are read
    // directly.
    void flush() override { cairo_surface_flush(target_); }

private:
    cairo_t* cr() const { return cr_.get(); }
    void setGradient(Owned<cairo_pattern_t> pattern, const std::vector<PaintStop>& stops);

    Owned<cairo_t> cr_;
    cairo_surface_t* target_;
};

class CairoDevice : public PaintDevice {
public:
    std::unique_ptr<Surface> createSurface(int width, int height) override;
    std::unique_ptr<Painter> paintOn(Surface& surface) override;
    std::unique_ptr<Surface> loadImage(const std::string& file) override;
    ImagePixels pixelsOf(const Surface& image) override;
    std::unique_ptr<Surface> imageFrom(const ImagePixels& pixels) override;
    TextLayoutEngine& texts() override { return texts_; }

private:
    PangoTextEngine texts_;
};

// The cairo surface under a surface this device made or lent.
cairo_surface_t* cairoOf(const Surface& surface);

}  // namespace render
