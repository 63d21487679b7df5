// A paint device that paints nothing and writes down every operation asked of its painters,
// one line of text each ("fill", "rectangle 0 0 10 20", "drawSurface #3 4 5 1"), so tests see
// what the frame logic asks for without any graphics library. Surfaces are named #1, #2, ...
// in the order they are made; a picture is read only by its name (any file "exists" unless
// listed as missing), as a 4 x 4 transparent image. Text is laid out by the breaking over a
// plain measure: every character advances half the font size, ascent 0.8 and descent 0.2 of it.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "render/measured_text.h"
#include "render/painter.h"

namespace render {

class RecordingSurface : public Surface {
public:
    RecordingSurface(int id, int width, int height) : id_(id), width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    int id() const { return id_; }

private:
    int id_, width_, height_;
};

// Every character advances half the font size.
class PlainMeasure : public TextMeasure {
public:
    double width(std::string_view run, const FontSpec& font) override;
    FontExtents extents(const FontSpec& font) override { return {font.size * 0.8, font.size * 0.2}; }
};

class RecordingDevice : public PaintDevice {
public:
    RecordingDevice() : texts_(measure_) {}

    std::unique_ptr<Surface> createSurface(int width, int height) override;
    std::unique_ptr<Painter> paintOn(Surface& surface) override;
    std::unique_ptr<Surface> loadImage(const std::string& file) override;
    ImagePixels pixelsOf(const Surface& image) override;
    std::unique_ptr<Surface> imageFrom(const ImagePixels& pixels) override;
    TextLayoutEngine& texts() override { return texts_; }

    // A surface to draw into as a target, as a window would lend one.
    std::unique_ptr<RecordingSurface> target(int width, int height);
    void missing(const std::string& file) { missing_.insert(file); }

    // Everything written since the last take, and nothing kept.
    std::vector<std::string> take();
    void write(std::string line) { log_.push_back(std::move(line)); }

private:
    PlainMeasure measure_;
    MeasuredTextEngine texts_;
    std::set<std::string> missing_;
    std::vector<std::string> log_;
    int nextId_ = 1;
};

}  // namespace render
