// Each operation as one line: its name and its numbers, shortest form, six significant digits.
#include "render/recording_painter.h"

#include <cstdio>
#include <initializer_list>

#include "render/line_breaks.h"

namespace render {

namespace {

// Puts a space before each number, so results can be appended to a name or to each other. Six
// digits turn one third into 0.333333, and the longest such text fits well within the buffer.
std::string numbers(std::initializer_list<double> values) {
    std::string out;
    for (const double v : values) {
        char text[32];
        // Negative zero compares equal to 0, so it is replaced by plain zero and equal positions
        // give equal lines.
        std::snprintf(text, sizeof text, " %.6g", v == 0 ? 0.0 : v);  // no "-0"
        out += text;
    }
    return out;
}

std::string color(const PaintColor& c) { return numbers({c.r, c.g, c.b, c.a}); }

// Each stop opens with a bar, then its offset and four channels: opaque red at offset 0 gives " |
// 0 1 0 0 1".
std::string stops(const std::vector<PaintStop>& all) {
    std::string out;
    for (const PaintStop& stop : all) out += " |" + numbers({stop.offset}) + color(stop.color);
    return out;
}

// The cast is unchecked, so every surface handed to these painters must be a RecordingSurface.
std::string name(const Surface& surface) {
    return " #" + std::to_string(static_cast<const RecordingSurface&>(surface).id());
}

// Keeps no drawing state and does not track whether save and restore balance; each call becomes a
// line in the device's log. Painters of one device share that log, so lines stand in call order
// across surfaces, and the device must outlive its painters.
class RecordingPainter : public Painter {
public:
    explicit RecordingPainter(RecordingDevice& device) : device_(device) {}

    void save() override { write("save"); }
    void restore() override { write("restore"); }
    // The order is that of the six arguments of a canvas setTransform, with the two offsets last.
    void setMatrix(const Matrix& m) override { write("matrix" + numbers({m.xx, m.yx, m.xy, m.yy, m.x0, m.y0})); }
    void scale(double sx, double sy) override { write("scale" + numbers({sx, sy})); }
    void newPath() override { write("newPath"); }
    void moveTo(double x, double y) override { write("moveTo" + numbers({x, y})); }
    void lineTo(double x, double y) override { write("lineTo" + numbers({x, y})); }
    void curveTo(double x1, double y1, double x2, double y2, double x, double y) override {
        write("curveTo" + numbers({x1, y1, x2, y2, x, y}));
    }
    void closePath() override { write("closePath"); }
    void rectangle(double x, double y, double w, double h) override { write("rectangle" + numbers({x, y, w, h})); }
    void arc(double cx, double cy, double radius, double from, double to) override {
        write("arc" + numbers({cx, cy, radius, from, to}));
    }
    void ellipse(double x, double y, double w, double h) override { write("ellipse" + numbers({x, y, w, h})); }
    void setColor(const PaintColor& c) override { write("color" + color(c)); }
    void setLinearGradient(double x0, double y0, double x1, double y1, const std::vector<PaintStop>& all) override {
        write("linear" + numbers({x0, y0, x1, y1}) + stops(all));
    }
    void setRadialGradient(double x0, double y0, double r0, double x1, double y1, double r1,
                           const std::vector<PaintStop>& all) override {
        write("radial" + numbers({x0, y0, r0, x1, y1, r1}) + stops(all));
    }
    void fill() override { write("fill"); }
    void stroke(double width) override { write("stroke" + numbers({width})); }
    void clip() override { write("clip"); }
    void fillClip(const PaintColor& c) override { write("fillClip" + color(c)); }
    void copySurface(const Surface& surface) override { write("copySurface" + name(surface)); }
    void drawSurface(const Surface& surface, double x, double y, double alpha) override {
        write("drawSurface" + name(surface) + numbers({x, y, alpha}));
    }
    void drawImage(const Surface& image, double alpha) override { write("drawImage" + name(image) + numbers({alpha})); }
    void drawText(const TextLayout& layout, double left, double top) override {
        write("drawText \"" + layout.text() + "\"" + numbers({left, top}));
    }
    void flush() override { write("flush"); }

private:
    void write(std::string line) { device_.write(std::move(line)); }
    RecordingDevice& device_;
};

}  // namespace

// Counts on characterStarts giving one entry more than there are characters, so it must not return
// an empty list: the unsigned subtraction would wrap. Three characters at size 20 give four
// entries and a width of 30.
double PlainMeasure::width(std::string_view run, const FontSpec& font) {
    return double(characterStarts(run).size() - 1) * font.size / 2;
}

std::unique_ptr<Surface> RecordingDevice::createSurface(int width, int height) {
    const int id = nextId_++;
    write("createSurface #" + std::to_string(id) + " " + std::to_string(width) + "x" + std::to_string(height));
    return std::make_unique<RecordingSurface>(id, width, height);
}

// The painter does not keep the surface; this line in the log is what ties the operations after it
// to a target.
std::unique_ptr<Painter> RecordingDevice::paintOn(Surface& surface) {
    write("paintOn" + name(surface));
    return std::make_unique<RecordingPainter>(*this);
}

std::unique_ptr<Surface> RecordingDevice::loadImage(const std::string& file) {
    // Checked before a number is taken, so a missing picture leaves no line and no gap in the
    // numbering.
    if (missing_.count(file)) return nullptr;
    const int id = nextId_++;
    write("loadImage #" + std::to_string(id) + " " + file);
    return std::make_unique<RecordingSurface>(id, 4, 4);
}

// The words are zero-initialised, which is fully transparent in premultiplied form; a 4 by 4
// picture gives 16 of them. Nothing is logged.
ImagePixels RecordingDevice::pixelsOf(const Surface& image) {
    return {image.width(), image.height(), std::vector<std::uint32_t>(std::size_t(image.width() * image.height()))};
}

// Keeps the size and drops the pixel values, so pixelsOf on the result gives zeros again.
std::unique_ptr<Surface> RecordingDevice::imageFrom(const ImagePixels& pixels) {
    const int id = nextId_++;
    write("imageFrom #" + std::to_string(id));
    return std::make_unique<RecordingSurface>(id, pixels.width, pixels.height);
}

// Takes a number from the shared count but writes no line: on a new device the target is #1 and
// the next surface made is #2.
std::unique_ptr<RecordingSurface> RecordingDevice::target(int width, int height) {
    return std::make_unique<RecordingSurface>(nextId_++, width, height);
}

// The swap leaves the log empty, while surface numbers carry on, so names stay unique across
// takes.
std::vector<std::string> RecordingDevice::take() {
    std::vector<std::string> out;
    out.swap(log_);
    return out;
}

}  // namespace render
