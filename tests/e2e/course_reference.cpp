// The headless course, hit testing on a grid, and drawing at the test screen's size.
#include "e2e/course_reference.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "behaviour/root_frames.h"
#include "render/hit_test.h"
#include "render/cairo/renderer.h"

namespace e2e {

// Produces the expected side of a window test: a headless course is moved by clicks and ticks,
// then asked for tap positions or a drawing. One package, loaded on the first call and kept for
// the whole process, serves the course, the renderers and the scaling between stage and screen.
// Positions and drawings show the course as it stands at the call, so a test takes them before
// moving it on. Drawings become plain pixel arrays, which can be written to a PNG or compared box
// by box.
const content::Package& coursePackage() {
    static const content::Package loaded = content::loadPackage(COURSE_SOURCE_DIR "/course");
    return loaded;
}

CourseReference::CourseReference() {
    // Launching comes before the first look at the stage; ticks then stop at the first frame at or
    // past the main screen's.
    course.launch();
    while (course.stage().at("").currentFrame() < behaviour::kMainScreenFrame) course.tick();
}

void CourseReference::click(std::string_view path) { course.stage().click(course.stage().at(path)); }

// Averages, for each path, the grid points whose hit is that clip, then scales the mean to the
// screen. On a stage 1280 wide, a mean x of 640 gives 640 * 1024 / 1280 = 512.
std::vector<std::pair<int, int>> CourseReference::centresOf(const std::vector<std::string>& paths, double step) {
    const content::Package& package = coursePackage();
    std::vector<stage::ClipId> targets;
    for (const std::string& path : paths) targets.push_back(course.stage().at(path).id());
    std::vector<double> sumX(paths.size()), sumY(paths.size());
    std::vector<int> hits(paths.size());
    for (double y = 0; y < package.stageHeight; y += step)
        for (double x = 0; x < package.stageWidth; x += step) {
            const auto hit = render::hitTest(course.stage(), x, y);
            // A point that hits nothing is passed over. The search doesn't stop at a match, so a
            // path given twice gets the same centre twice.
            for (std::size_t i = 0; hit && i < targets.size(); ++i)
                if (*hit == targets[i]) {
                    sumX[i] += x;
                    sumY[i] += y;
                    ++hits[i];
                }
        }
    std::vector<std::pair<int, int>> centres;
    // Results keep the order of the paths. The zero check comes before the division, and the cast
    // drops the fraction.
    for (std::size_t i = 0; i < paths.size(); ++i)
        centres.push_back(hits[i] == 0 ? std::pair{-1, -1}
                                       : std::pair{static_cast<int>(sumX[i] / hits[i] * kScreenWidth / package.stageWidth),
                                                   static_cast<int>(sumY[i] / hits[i] * kScreenHeight / package.stageHeight)});
    return centres;
}

std::pair<int, int> CourseReference::centreOf(std::string_view path, double step) {
    return centresOf({std::string(path)}, step).front();
}

Screenshot CourseReference::draw() {
    render::Renderer renderer(coursePackage(), render::RenderOptions{{0, 0, 0, 255}});
    return drawWith(renderer);
}

Screenshot CourseReference::draw(std::string_view focusedField) {
    render::Renderer renderer(coursePackage(), render::RenderOptions{{0, 0, 0, 255}});
    const stage::ClipRef field = course.stage().at(focusedField);
    // The caret index equals the text's length, which puts it after the last character.
    renderer.setFocus(field.id(), field.text().size());
    return drawWith(renderer);
}

Screenshot CourseReference::drawWith(render::Renderer& renderer) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kScreenWidth, kScreenHeight);
    renderer.draw(course.stage(), surface, kScreenWidth, kScreenHeight);
    // Cairo may still hold pending drawing, so the flush must come before the pixels are read
    // directly.
    cairo_surface_flush(surface);
    Screenshot shot{kScreenWidth, kScreenHeight, {}};
    const auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Rows are stepped by the stride, which cairo may make wider than the pixels need. The mask
    // clears the top byte, which RGB24 leaves unused.
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            shot.pixels.push_back(*reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF);
    cairo_surface_destroy(surface);
    return shot;
}

std::string keep(const Screenshot& shot, const std::string& name) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, shot.width, shot.height);
    auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4) = shot.at(x, y);
    // Tells cairo that the pixels were changed behind its back, before it reads them for the PNG.
    cairo_surface_mark_dirty(surface);
    const std::string file = ::testing::TempDir() + name + ".png";
    cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    return file;
}

bool sameIn(const Screenshot& a, const Screenshot& b, const StageBox& box) {
    const content::Package& package = coursePackage();
    // A shot of another width counts as different before any pixel is read.
    if (a.width != kScreenWidth || b.width != kScreenWidth) return false;
    // The box is scaled to screen pixels; its right and bottom edges are left out of the
    // comparison.
    const int left = static_cast<int>(box.left * kScreenWidth / package.stageWidth);
    const int right = static_cast<int>(box.right * kScreenWidth / package.stageWidth);
    const int top = static_cast<int>(box.top * kScreenHeight / package.stageHeight);
    const int bottom = static_cast<int>(box.bottom * kScreenHeight / package.stageHeight);
    // The window keeps costly, still shapes as ready pictures, within two levels a channel of
    // drawing them afresh; beyond that a pixel shows something else.
    const auto apart = [](std::uint32_t p, std::uint32_t q) {
        for (int shift = 0; shift < 24; shift += 8) {
            // Signed values keep the difference from wrapping below zero. Channel values 16 and 18
            // pass as alike, 16 and 19 do not.
            const int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
            if (d > 2 || d < -2) return true;
        }
        return false;
    };
    long different = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (apart(a.at(x, y), b.at(x, y))) ++different;
    // The allowance is a fixed count whatever the box's size: 49 differing pixels still pass, 50
    // do not.
    return different < 50;
}

}  // namespace e2e
