// The operations that take more than one cairo call: gradients, the mitred stroke, the
// replacing paints, and surfaces and pictures drawn through cairo's own surface sources.
#include "render/cairo/cairo_painter.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "render/outline.h"

namespace render {

cairo_surface_t* cairoOf(const Surface& surface) { return static_cast<const CairoSurface&>(surface).cairo(); }

void CairoPainter::setMatrix(const Matrix& m) {
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, m.xx, m.yx, m.xy, m.yy, m.x0, m.y0);
    cairo_set_matrix(cr(), &matrix);
}

// The same four quarter curves as the outline that hit testing and bounds read.
void CairoPainter::ellipse(double x, double y, double w, double h) {
    for (const Outline::Segment& s : ellipseOutline(x, y, w, h).segments) {
        switch (s.op) {
        case Outline::Op::Move: cairo_move_to(cr(), s.p[0], s.p[1]); break;
        case Outline::Op::Line: cairo_line_to(cr(), s.p[0], s.p[1]); break;
        case Outline::Op::Curve: cairo_curve_to(cr(), s.p[0], s.p[1], s.p[2], s.p[3], s.p[4], s.p[5]); break;
        case Outline::Op::Close: cairo_close_path(cr()); break;
        }
    }
}

void CairoPainter::setGradient(Owned<cairo_pattern_t> pattern, const std::vector<PaintStop>& stops) {
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    for (const PaintStop& stop : stops)
        cairo_pattern_add_color_stop_rgba(pattern.get(), stop.offset, stop.color.r, stop.color.g, stop.color.b,
                                          stop.color.a);
    cairo_set_source(cr(), pattern.get());
}

void CairoPainter::setLinearGradient(double x0, double y0, double x1, double y1, const std::vector<PaintStop>& stops) {
    setGradient(Owned<cairo_pattern_t>(cairo_pattern_create_linear(x0, y0, x1, y1)), stops);
}

void CairoPainter::setRadialGradient(double x0, double y0, double r0, double x1, double y1, double r1,
                                     const std::vector<PaintStop>& stops) {
    setGradient(Owned<cairo_pattern_t>(cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1)), stops);
}

void CairoPainter::stroke(double width) {
    cairo_set_line_width(cr(), width);
    cairo_set_line_join(cr(), CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr(), kMiterLimit);
    cairo_stroke_preserve(cr());
}

void CairoPainter::fillClip(const PaintColor& c) {
    cairo_set_operator(cr(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr(), c.r, c.g, c.b, c.a);
    cairo_paint(cr());
    cairo_set_operator(cr(), CAIRO_OPERATOR_OVER);
}

void CairoPainter::copySurface(const Surface& surface) {
    cairo_set_operator(cr(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr(), cairoOf(surface), 0, 0);
    cairo_paint(cr());
    cairo_set_operator(cr(), CAIRO_OPERATOR_OVER);
}

// Opaque, the surface's rectangle is filled from it; faded, it is painted with the opacity
// under a clip of that rectangle. Under a matrix that scales or turns it, it is sampled
// bilinearly (cairo's default filter convolves a shrunk picture, at tens of times the cost of
// a copy) and painted whole, its edges soft, with no clip off the pixel grid. The path is left
// empty.
void CairoPainter::drawSurface(const Surface& surface, double x, double y, double alpha) {
    cairo_set_source_surface(cr(), cairoOf(surface), x, y);
    cairo_matrix_t m;
    cairo_get_matrix(cr(), &m);
    if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0) {
        cairo_pattern_set_filter(cairo_get_source(cr()), CAIRO_FILTER_BILINEAR);
        cairo_paint_with_alpha(cr(), std::min(alpha, 1.0));
        return;
    }
    cairo_rectangle(cr(), x, y, surface.width(), surface.height());
    if (alpha >= 1) {
        cairo_fill(cr());
        return;
    }
    cairo_save(cr());
    cairo_clip(cr());
    cairo_paint_with_alpha(cr(), alpha);
    cairo_restore(cr());
}

void CairoPainter::drawImage(const Surface& image, double alpha) {
    cairo_set_source_surface(cr(), cairoOf(image), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr()), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(cr(), alpha);
}

void CairoPainter::drawText(const TextLayout& layout, double left, double top) {
    const auto* laid = dynamic_cast<const PangoTextLayout*>(&layout);
    if (!laid) return;  // laid out by another engine: this painter has no glyphs for it
    cairo_move_to(cr(), left, top);
    pango_cairo_show_layout(cr(), laid->pango());
    cairo_new_path(cr());
}

namespace {

// From this size on a surface's pixels are pages mapped for it alone, so that a layer or a
// still base given back returns its memory to the system at once: the heap would keep the
// freed block for later and the process would hold it still.
constexpr std::size_t kMappedBytes = std::size_t(64) << 10;

void unmapPixels(void* mapping) {
    const auto* pixels = static_cast<const std::size_t*>(mapping);
    munmap(const_cast<std::size_t*>(pixels), pixels[0]);
}

const cairo_user_data_key_t kMappingKey{};

// A transparent ARGB32 surface on pages of its own (zero-filled, so transparent), or nullptr.
cairo_surface_t* mappedSurface(int width, int height) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    // The first page holds the mapping's length, for the unmapping.
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t length = page + std::size_t(stride) * std::size_t(height);
    void* mapping = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) return nullptr;
    static_cast<std::size_t*>(mapping)[0] = length;
    unsigned char* pixels = static_cast<unsigned char*>(mapping) + page;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &kMappingKey, mapping, unmapPixels) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        munmap(mapping, length);
        return nullptr;
    }
    return surface;
}

}  // namespace

std::unique_ptr<Surface> CairoDevice::createSurface(int width, int height) {
    const bool large = width > 0 && height > 0 && std::size_t(width) * std::size_t(height) * 4 >= kMappedBytes;
    Owned<cairo_surface_t> surface(large ? mappedSurface(width, height)
                                         : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (!surface) return nullptr;
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return std::make_unique<CairoSurface>(std::move(surface));
}

std::unique_ptr<Painter> CairoDevice::paintOn(Surface& surface) { return std::make_unique<CairoPainter>(cairoOf(surface)); }

std::unique_ptr<Surface> CairoDevice::loadImage(const std::string& file) {
    Owned<cairo_surface_t> surface(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return std::make_unique<CairoSurface>(std::move(surface));
}

// A picture without alpha is read as 24-bit pixels: it is copied onto an ARGB surface first,
// so every word read has its alpha.
ImagePixels CairoDevice::pixelsOf(const Surface& image) {
    ImagePixels out{image.width(), image.height(), {}};
    Owned<cairo_surface_t> copy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.width, out.height));
    {
        Owned<cairo_t> cr(cairo_create(copy.get()));
        cairo_set_source_surface(cr.get(), cairoOf(image), 0, 0);
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr.get());
    }
    cairo_surface_flush(copy.get());
    const unsigned char* data = cairo_image_surface_get_data(copy.get());
    const int stride = cairo_image_surface_get_stride(copy.get());
    out.argb.resize(std::size_t(out.width) * std::size_t(out.height));
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.argb.data() + std::size_t(y) * std::size_t(out.width), data + std::ptrdiff_t(y) * stride,
                    std::size_t(out.width) * 4);
    return out;
}

std::unique_ptr<Surface> CairoDevice::imageFrom(const ImagePixels& pixels) {
    Owned<cairo_surface_t> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(data + std::ptrdiff_t(y) * stride, pixels.argb.data() + std::size_t(y) * std::size_t(pixels.width),
                    std::size_t(pixels.width) * 4);
    cairo_surface_mark_dirty(surface.get());
    return std::make_unique<CairoSurface>(std::move(surface));
}

}  // namespace render
