// A small stage built in code for the renderer's tests: drawings, texts, sliders and clips
// placed with transforms. It needs no painter, so the render core's own tests use it too.
#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <ostream>
#include <string>

#include "render/geometry.h"
#include "stage/stage.h"

namespace stage {

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

}  // namespace stage

namespace render {

inline std::ostream& operator<<(std::ostream& out, const PixelRect& r) {
    return out << "[" << r.x << "," << r.y << " " << r.w << "x" << r.h << "]";
}

}  // namespace render

namespace render::testing {


// Whether every channel lies within `tolerance` of the expected one.
inline bool near(const stage::Rgba& actual, const stage::Rgba& expected, int tolerance = 2) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
}

constexpr stage::Rgba kWhite{255, 255, 255, 255};
constexpr stage::Rgba kBlack{0, 0, 0, 255};
constexpr stage::Rgba kRed{255, 0, 0, 255};
constexpr stage::Rgba kBlue{0, 0, 255, 255};

// A red-to-blue gradient of the kind given, across the first shapes the scenes draw.
inline stage::Paint gradient(stage::Paint::Kind kind) {
    stage::Paint paint;
    paint.kind = kind;
    paint.x0 = 10;
    paint.x1 = 60;
    paint.r1 = 40;
    paint.stops = {{0, kRed}, {1, kBlue}};
    return paint;
}

inline stage::Paint solid(stage::Rgba color) {
    stage::Paint paint;
    paint.kind = stage::Paint::Kind::Solid;
    paint.color = color;
    return paint;
}

class StageScene {
public:
    explicit StageScene(double width = 200, double height = 100) : width_(width), height_(height) {
        root_ = &symbol("root");
    }

    double width() const { return width_; }
    double height() const { return height_; }
    stage::Symbol& root() { return *root_; }

    stage::Symbol& symbol(const std::string& name, stage::SymbolKind kind = stage::SymbolKind::Clip, int frames = 1) {
        stage::Symbol& s = symbols_.emplace_back();
        s.name = name;
        s.kind = kind;
        s.frameCount = frames;
        return s;
    }

    // A drawing holding one rectangle filled with `fill`.
    stage::Symbol& box(const std::string& name, double x, double y, double w, double h, stage::Rgba fill) {
        stage::Symbol& s = symbol(name, stage::SymbolKind::Drawing);
        s.primitives.push_back(rect(x, y, w, h, solid(fill)));
        return s;
    }

    stage::Symbol& text(const std::string& name, const stage::TextDef& def) {
        stage::Symbol& s = symbol(name, stage::SymbolKind::Text);
        s.text = def;
        return s;
    }

    // A field of white 20 px `words` filling the whole scene, placed as "field" on the root and
    // launched: for tests of what is drawn over a text's words.
    stage::ClipRef launchedField(const std::string& words) {
        stage::TextDef def;
        def.text = words;
        def.w = width_;
        def.h = height_;
        def.size = 20;
        def.color = kWhite;
        place(root(), "field", text("field", def));
        launch();
        return stage().at("field");
    }

    static stage::Primitive rect(double x, double y, double w, double h, stage::Paint fill) {
        stage::Primitive p;
        p.kind = stage::Primitive::Kind::Rect;
        p.x = x;
        p.y = y;
        p.w = w;
        p.h = h;
        p.fill = std::move(fill);
        return p;
    }

    static stage::Primitive path(const std::string& data, stage::Paint fill) {
        stage::Primitive p;
        p.kind = stage::Primitive::Kind::Path;
        p.path = data;
        p.fill = std::move(fill);
        return p;
    }

    // Places `of` in `parent` on all of the parent's frames.
    static void place(stage::Symbol& parent, const std::string& instance, const stage::Symbol& of,
                      stage::Transform transform = {}, bool passThrough = false) {
        stage::Placement& p = parent.placements.emplace_back();
        p.instanceName = instance;
        p.symbol = &of;
        p.span = {1, parent.frameCount};
        p.keys.push_back({1, transform});
        p.passThrough = passThrough;
    }

    stage::Stage& launch() {
        stage_ = std::make_unique<stage::Stage>(*root_, scripts_);
        stage_->launch();
        return *stage_;
    }

    stage::Stage& stage() { return *stage_; }
    stage::ClipRef at(const std::string& path) { return stage_->at(path); }

private:
    double width_, height_;
    std::deque<stage::Symbol> symbols_;
    stage::ScriptBook scripts_;
    stage::Symbol* root_ = nullptr;
    std::unique_ptr<stage::Stage> stage_;
};

}  // namespace render::testing
