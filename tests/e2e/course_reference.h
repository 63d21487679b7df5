// The course headless beside the real window, for the tests that drive the window: where a
// control takes taps, in the window's screen pixels, and how a part of the screen should look.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/load_package.h"
#include "course/course.h"
#include "e2e/x_server.h"
#include "platform/headless/headless_platform.h"

namespace render {
class Renderer;
}

namespace e2e {

// The screen the window tests use: not the stage's proportions, as the course stretches.
inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;

const content::Package& coursePackage();

// A rectangle of the stage, in stage pixels.
struct StageBox {
    double left, top, right, bottom;
};

// The course launched headless and run to its main screen, as the window shows it after the
// intro; a test moves it on the way it moves the window.
struct CourseReference {
    platform::HeadlessPlatform platform;
    course::Course course{coursePackage(), platform};

    CourseReference();
    void click(std::string_view path);

    // The screen pixel at the middle of the stage points that hit each of `paths` ({-1, -1}
    // for one never hit). One pass over the stage, on a grid of `step` stage pixels, finer than
    // any of the controls, serves them all.
    std::vector<std::pair<int, int>> centresOf(const std::vector<std::string>& paths, double step = 16);
    std::pair<int, int> centreOf(std::string_view path, double step = 8);

    // The stage as the window draws it on the test's screen; with a field, as the window draws
    // it while that field has the keyboard, its caret at the end of its text.
    Screenshot draw();
    Screenshot draw(std::string_view focusedField);

private:
    Screenshot drawWith(render::Renderer& renderer);
};

// Keeps a screenshot as a PNG in the test's temporary folder, to look at when a check fails;
// returns the file's path.
std::string keep(const Screenshot& shot, const std::string& name);

// Whether two screens show the same in `box`, but for a few pixels of edge smoothing and
// differences of a level or two.
bool sameIn(const Screenshot& a, const Screenshot& b, const StageBox& box);

}  // namespace e2e
