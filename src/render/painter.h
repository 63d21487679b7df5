// What the renderer asks of whatever puts its pixels somewhere: a painter on one surface, and
// the device that makes surfaces, reads pictures and lays out text. Every operation has a
// single counterpart both in a cairo context and in a browser's 2D canvas context, so the
// same frame logic drives the desktop and the web:
//
//   save, restore           cairo_save/restore            save(), restore()
//   setMatrix, scale        cairo_set_matrix, cairo_scale setTransform(), scale()
//   newPath .. closePath    cairo path calls              beginPath(), moveTo() .. closePath()
//   rectangle, arc, ellipse cairo_rectangle, cairo_arc    rect(), arc(), ellipse()
//   setColor, gradients     cairo sources, extend pad     fillStyle, create*Gradient()
//   fill, stroke, clip      *_preserve forms              fill(), stroke(), clip()
//   fillClip, copySurface   operator SOURCE, paint        'copy' composite, fillRect/drawImage
//   drawSurface, drawImage  source surface, paint with α  globalAlpha, drawImage()
//   drawText                pango_cairo_show_layout       fillText() per line
//
// A path stays after fill, stroke and clip, as in a canvas; newPath starts another.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/matrix.h"

namespace render {

class TextLayout;
class TextLayoutEngine;

// Pixels a painter owns (an offscreen layer, a picture); the renderer knows only their size.
class Surface {
public:
    virtual ~Surface() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

// Strokes are joined with mitres limited to this ratio, so a stroke reaches at most
// kMiterLimit / 2 line widths beyond its outline.
inline constexpr double kMiterLimit = 4;

// A colour with red, green, blue and alpha in 0..1, not premultiplied.
struct PaintColor {
    double r = 0, g = 0, b = 0, a = 1;
    bool operator==(const PaintColor&) const = default;
};

struct PaintStop {
    double offset = 0;
    PaintColor color;
};

class Painter {
public:
    virtual ~Painter() = default;

    // The matrix, the clip and the source, kept and brought back; the path is not kept.
    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void setMatrix(const Matrix& matrix) = 0;
    virtual void scale(double sx, double sy) = 0;

    virtual void newPath() = 0;
    virtual void moveTo(double x, double y) = 0;
    virtual void lineTo(double x, double y) = 0;
    virtual void curveTo(double x1, double y1, double x2, double y2, double x, double y) = 0;
    virtual void closePath() = 0;
    // A closed rectangle as a sub-path of its own.
    virtual void rectangle(double x, double y, double w, double h) = 0;
    // A circular arc from angle `from` to `to` (radians, growing clockwise on the screen),
    // joined to the current point, if any, by a line.
    virtual void arc(double cx, double cy, double radius, double from, double to) = 0;
    // A closed ellipse inscribed in the box, as a sub-path of its own.
    virtual void ellipse(double x, double y, double w, double h) = 0;

    virtual void setColor(const PaintColor& color) = 0;
    // Gradients extend their end colours beyond their ends (pad).
    virtual void setLinearGradient(double x0, double y0, double x1, double y1, const std::vector<PaintStop>& stops) = 0;
    virtual void setRadialGradient(double x0, double y0, double r0, double x1, double y1, double r1,
                                   const std::vector<PaintStop>& stops) = 0;

    // The path filled by the non-zero rule.
    virtual void fill() = 0;
    // The path stroked `width` wide, with butt ends and mitred joins up to kMiterLimit.
    virtual void stroke(double width) = 0;
    // Narrows the clip to the path.
    virtual void clip() = 0;

    // Every pixel inside the clip replaced by the colour, or by the surface's pixels laid at
    // the target's origin (transparent beyond them).
    virtual void fillClip(const PaintColor& color) = 0;
    virtual void copySurface(const Surface& surface) = 0;
    // The whole surface, one surface pixel to one unit at (x, y), blended over with `alpha`;
    // under a matrix that scales it, sampled between its pixels (bilinear), its edges soft.
    virtual void drawSurface(const Surface& surface, double x, double y, double alpha) = 0;
    // A picture at the origin, one picture pixel to one unit, its edge pixels carried on
    // across the clip, blended over with `alpha`.
    virtual void drawImage(const Surface& image, double alpha) = 0;
    // The glyphs of a layout made by this painter's device, in the current colour, the
    // layout's origin at (left, top).
    virtual void drawText(const TextLayout& layout, double left, double top) = 0;

    // Everything asked for so far has reached the surface's pixels.
    virtual void flush() = 0;
};

// A picture's pixels as premultiplied 0xAARRGGBB words, row after row.
struct ImagePixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
};

class PaintDevice {
public:
    virtual ~PaintDevice() = default;

    // A transparent offscreen surface, or nullptr when it cannot be made.
    virtual std::unique_ptr<Surface> createSurface(int width, int height) = 0;
    virtual std::unique_ptr<Painter> paintOn(Surface& surface) = 0;
    // The picture in a PNG file, or nullptr when it cannot be read.
    virtual std::unique_ptr<Surface> loadImage(const std::string& file) = 0;
    virtual ImagePixels pixelsOf(const Surface& image) = 0;
    virtual std::unique_ptr<Surface> imageFrom(const ImagePixels& pixels) = 0;
    // Lays out the texts that this device's painters draw.
    virtual TextLayoutEngine& texts() = 0;
};

}  // namespace render
