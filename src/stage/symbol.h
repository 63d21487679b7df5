// Immutable content of the stage: symbols, their frames, labels, placed children, drawings,
// text, controls and timeline sound. Loaded once and shared by every live clip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

struct Symbol;

// An inclusive run of frames, numbered from 1.
struct FrameSpan {
    int first = 1;
    int last = 1;
    bool contains(int frame) const { return frame >= first && frame <= last; }
};

// Placement of a child within its parent: translation, scale, rotation in degrees, opacity.
struct Transform {
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;
    double alpha = 1;
};

struct TransformKey {
    int frame = 1;  // a frame of the parent
    Transform value;
};

// Each channel is shown as authored * multiplier + offset, limited to 0..255.
struct ColorTransform {
    double rm = 1, gm = 1, bm = 1, am = 1;
    double ro = 0, go = 0, bo = 0, ao = 0;

    bool operator==(const ColorTransform&) const = default;
    // Applies to one 0..255 channel value and limits the result to 0..255.
    static double channel(double authored, double multiplier, double offset);
};

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

struct GradientStop {
    double offset = 0;  // 0..1
    Rgba color;
};

struct Paint {
    enum class Kind { None, Solid, Linear, Radial };
    Kind kind = Kind::None;
    Rgba color;                       // Solid
    double x0 = 0, y0 = 0, r0 = 0;    // Linear: start point; Radial: inner circle
    double x1 = 0, y1 = 0, r1 = 0;    // Linear: end point; Radial: outer circle
    std::vector<GradientStop> stops;  // Linear and Radial
};

// One vector primitive of a drawing, in the drawing's own coordinates.
struct Primitive {
    enum class Kind { Rect, Ellipse, Path };
    Kind kind = Kind::Rect;
    double x = 0, y = 0, w = 0, h = 0;  // Rect (x, y, w, h) and Ellipse (bounding box)
    double radius = 0;                  // Rect corner radius
    std::string path;                   // Path: SVG-style data (M L H V C Q Z, absolute and relative)
    Paint fill;
    Paint stroke;
    double strokeWidth = 1;
};

enum class TextAlign { Left, Center, Right };

// A text box: static text, or an input field the learner types into.
struct TextDef {
    std::string text;
    double x = 0, y = 0, w = 100, h = 30;
    std::string font = "DejaVu Sans";
    double size = 20;
    bool bold = false;
    Rgba color{255, 255, 255, 255};
    TextAlign align = TextAlign::Left;
    bool wrap = true;
    bool input = false;
    // An input field holds at most this many characters (UTF-8 code points): text that enters
    // it beyond them is cut off there. 0: no limit (texts the learner does not type into).
    std::size_t limit = 0;
    Paint background;  // drawn behind an input field
};

// The limit of an input field whose content names none: enough for any answer or name, and
// a bound on what a paste can pile into one field.
inline constexpr std::size_t kDefaultInputLimit = 200;

struct SliderDef {
    double w = 200, h = 24;
    double minimum = 0, maximum = 1, value = 1;
    Rgba track{200, 200, 200, 255};
    Rgba thumb{255, 255, 255, 255};
};

struct BitmapDef {
    std::string file;  // absolute path, checked to lie inside the package
    double w = 0, h = 0;
};

// A stretch of recorded sound that sounds while the playhead runs over `span`; the sound's
// position on a frame f is `startSeconds + (f - span.first) / frameRate`.
struct SoundSegment {
    FrameSpan span;
    std::string sound;  // name of a sound asset of the package
    double startSeconds = 0;
};

enum class SymbolKind { Clip, Button, Drawing, Text, Slider, Bitmap };

struct Placement {
    std::string instanceName;  // empty when the child is not addressed by name
    const Symbol* symbol = nullptr;
    FrameSpan span;
    std::vector<TransformKey> keys;  // sorted by frame; held constant before the first and after the last
    bool handCursor = false;
    bool passThrough = false;

    Transform transformAt(int parentFrame) const;
};

struct FrameLabel {
    int frame = 1;
    std::string name;
};

struct Symbol {
    std::string name;
    SymbolKind kind = SymbolKind::Clip;
    int frameCount = 1;
    std::vector<FrameLabel> labels;       // sorted by frame, at most one per frame
    std::vector<Placement> placements;    // back to front
    std::vector<Primitive> primitives;    // Drawing
    TextDef text;                         // Text
    SliderDef slider;                     // Slider
    BitmapDef bitmap;                     // Bitmap
    std::vector<SoundSegment> sounds;     // sorted by span.first, not overlapping

    // The label on `frame`, or nullptr when the frame carries none.
    const std::string* labelAt(int frame) const;
    // The first frame carrying exactly `name` (blanks count), if any.
    std::optional<int> frameOfLabel(std::string_view name) const;
    // The sound segment covering `frame`, if any.
    const SoundSegment* soundAt(int frame) const;
    // Kinds that become live objects on the stage; drawings and bitmaps are drawn from content.
    bool isLive() const { return kind != SymbolKind::Drawing && kind != SymbolKind::Bitmap; }
};

}  // namespace stage
