// The course in the page: what the window's loop does, cut into the steps the browser drives.
// The page calls frame() at each animation frame, with the time; it ticks the frame clock as
// often as the package's frame rate has come due, feeds the sound, and draws what changed as a
// command stream the page replays on its canvas. Pointer, keys, typing and the page's
// visibility arrive between frames. Everything runs on the page's one thread.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/package.h"
#include "course/course.h"
#include "input/input_router.h"
#include "page_pictures.h"
#include "page_sound.h"
#include "platform/web/web_platform.h"
#include "render/canvas/canvas_painter.h"
#include "render/frame_renderer.h"

namespace page {

enum class PointerAction { Move, Press, Release, Leave };

struct FrameAnswer {
    std::string stream;  // the command stream's bytes, empty when nothing changed
    std::optional<int> exitCode;
    // When the page next needs a frame step, in milliseconds from this one: 0 at the next
    // animation frame; none until an event (input, a sound file or a hearing arriving) wakes it.
    std::optional<double> wakeIn;
};

struct PointerAnswer {
    bool handCursor = false;
    bool keyboardChanged = false;
    bool wantsKeyboard = false;  // a text field has the keyboard: the page raises the phone's
};

class PageHost {
public:
    explicit PageHost(const content::Package& package);

    // The root enters frame 1; the first frame is drawn at the first step.
    void launch();
    // Runs what has come due by `milliseconds` (the page's clock) and draws.
    const FrameAnswer& frame(double milliseconds);
    // The canvas's size in device pixels.
    void resize(int width, int height);
    // Canvas pixels, as the page's pointer and touch events give them.
    PointerAnswer pointer(PointerAction action, double x, double y);
    void key(std::string_view name);
    void typed(std::string_view text);
    void visible(bool shown);

    PageSound& sound() { return sound_; }
    stage::Stage& stage() { return course_.stage(); }
    render::Viewport viewport() const { return frames_.viewport(width_, height_); }
    // A sound file the page has fetched into the page's memory.
    void arrived(const std::string& file) { arrived_.insert(file); }
    void notArrived(const std::string& file) { requested_.erase(file); }

    // Carries out at once the quiet ticks come due by now (or by `milliseconds`), before
    // anything reads the stage: the page may have slept through them.
    void catchUp();

private:
    void catchUp(double milliseconds);
    void tick(double milliseconds);
    std::optional<double> wakeIn(double milliseconds);
    void draw();
    // The caret drawn where the keyboard now is; true when it changed hands.
    bool showFocus();
    bool soundArrived(const std::filesystem::path& file, std::span<const std::filesystem::path> following);

    PageSound sound_;
    web::WebPlatform platform_;
    course::Course course_;
    PagePictures pictures_;
    render::canvas::CanvasDevice device_;
    std::unique_ptr<render::canvas::CanvasSurface> target_;
    render::FrameRenderer frames_;
    input::InputRouter input_;
    std::vector<stage::SoundingClip> sounding_;

    int width_ = 0, height_ = 0;
    double period_;
    std::optional<double> nextTick_;  // unset until the first frame is drawn
    bool inputSinceTick_ = false;
    bool layersToMake_ = false;
    std::set<std::string> arrived_, requested_;
    FrameAnswer answer_;
};

// The page's running course, for its tests' probes; null before it has started.
PageHost* runningHost();

}  // namespace page
