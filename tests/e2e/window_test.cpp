// The real course in its window on a private X server: its first screen, a tap on a control
// where it is drawn, the back key, the exit button and the desktop's close request.
#include <gtest/gtest.h>

#include <cairo.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "course/course.h"
#include "content/load_package.h"
#include "e2e/x_server.h"
#include "platform/headless/headless_platform.h"
#include "render/hit_test.h"
#include "render/renderer.h"

namespace e2e {
namespace {

constexpr int kScreenWidth = 1024;  // not the stage's proportions: the course stretches to fit
constexpr int kScreenHeight = 768;

const content::Package& package() {
    static const content::Package loaded = content::loadPackage(COURSE_SOURCE_DIR "/course");
    return loaded;
}

// The course as it stands on the main screen, headless, for what the window should show.
struct Reference {
    platform::HeadlessPlatform platform;
    course::Course course{package(), platform};
    Reference() {
        course.launch();
        while (course.stage().at("").currentFrame() < 201) course.tick();
    }

    // Where each of `paths` is drawn, in screen pixels: the centre of the stage points that
    // hit it ({-1, -1} for one never hit). One pass over the stage serves them all.
    std::vector<std::pair<int, int>> centresOf(const std::vector<std::string>& paths) {
        std::vector<stage::ClipId> targets;
        for (const std::string& path : paths) targets.push_back(course.stage().at(path).id());
        std::vector<double> sumX(paths.size()), sumY(paths.size());
        std::vector<int> hits(paths.size());
        // Every control the tests tap is far wider than the grid's step.
        for (double y = 0; y < package().stageHeight; y += 16)
            for (double x = 0; x < package().stageWidth; x += 16) {
                const auto hit = render::hitTest(course.stage(), x, y);
                for (std::size_t i = 0; hit && i < targets.size(); ++i)
                    if (*hit == targets[i]) {
                        sumX[i] += x;
                        sumY[i] += y;
                        ++hits[i];
                    }
            }
        std::vector<std::pair<int, int>> centres;
        for (std::size_t i = 0; i < paths.size(); ++i)
            centres.push_back(hits[i] == 0 ? std::pair{-1, -1}
                                           : std::pair{static_cast<int>(sumX[i] / hits[i] * kScreenWidth / package().stageWidth),
                                                       static_cast<int>(sumY[i] / hits[i] * kScreenHeight / package().stageHeight)});
        return centres;
    }

    // The screen as the window draws it with `sentence` shown.
    Screenshot drawSentence(int sentence) {
        course.stage().at("txtcon").stopAt(sentence);
        return draw();
    }

    // The conversation text's panel as the window draws it, for the sentence shown now.
    Screenshot draw() {
        render::Renderer renderer(package(), render::RenderOptions{{0, 0, 0, 255}});
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kScreenWidth, kScreenHeight);
        renderer.draw(course.stage(), surface, kScreenWidth, kScreenHeight);
        cairo_surface_flush(surface);
        Screenshot shot{kScreenWidth, kScreenHeight, {}};
        const auto* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                shot.pixels.push_back(*reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF);
        cairo_surface_destroy(surface);
        return shot;
    }
};

// The band of the screen where the sentence is written.
bool sameSentenceBand(const Screenshot& a, const Screenshot& b) {
    const int top = kScreenHeight * 450 / 720, bottom = kScreenHeight * 530 / 720;
    const int left = kScreenWidth * 60 / 1280, right = kScreenWidth * 1220 / 1280;
    long different = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (a.at(x, y) != b.at(x, y)) ++different;
    return different < 50;
}

// Keeps a screenshot as a PNG in the test's temporary folder, to look at when a check fails.
std::string keep(const Screenshot& shot, const std::string& name) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, shot.width, shot.height);
    auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4) = shot.at(x, y);
    cairo_surface_mark_dirty(surface);
    const std::string file = ::testing::TempDir() + name + ".png";
    cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    return file;
}

template <class Condition>
bool within(double seconds, Condition condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return condition();
}

struct RealWindow : ::testing::Test {
    XServer server{kScreenWidth, kScreenHeight};
    Reference reference;
    // Found before the course starts: the conversation moves on by itself while a test looks.
    std::vector<std::pair<int, int>> centres = reference.centresOf({"nextb", "puseb", "exitb"});
    std::pair<int, int> next = centres[0];
    std::pair<int, int> pause = centres[1];
    std::pair<int, int> exit = centres[2];
    std::unique_ptr<Process> course;

    void SetUp() override {
        ASSERT_TRUE(server.ready()) << "no X server could be started";
        ASSERT_GE(next.first, 0);
        ASSERT_GE(pause.first, 0);
        ASSERT_GE(exit.first, 0);
        course = std::make_unique<Process>(
            std::vector<std::string>{COURSE_BINARY_DIR "/tools/course/course", "--content", COURSE_SOURCE_DIR "/course"},
            server.name());
        const Screenshot sentenceOne = reference.draw();
        ASSERT_TRUE(within(30, [&] { return sameSentenceBand(server.screenshot(), sentenceOne); }))
            << "the main screen with sentence 1 did not appear";
    }
};

TEST_F(RealWindow, ATapOnNextShowsTheNextSentenceAndExitEndsWithCodeZero) {
    // The conversation moves on by itself; a pause first keeps it on the sentence the test
    // reads, however slowly the machine gets there.
    server.tap(pause.first, pause.second);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const Screenshot paused = server.screenshot();
    int shown = 0;
    for (int sentence = 1; sentence <= 4 && shown == 0; ++sentence)
        if (sameSentenceBand(paused, reference.drawSentence(sentence))) shown = sentence;
    ASSERT_NE(shown, 0) << "no early sentence on screen: see " << keep(paused, "paused");

    const Screenshot following = reference.drawSentence(shown + 1);
    server.tap(next.first, next.second);
    EXPECT_TRUE(within(5, [&] { return sameSentenceBand(server.screenshot(), following); }))
        << "the window does not show sentence " << shown + 1 << " after the tap at " << next.first << ","
        << next.second << ": see " << keep(server.screenshot(), "after-next") << " and "
        << keep(following, "following");

    server.tap(exit.first, exit.second);
    EXPECT_EQ(course->waitForExit(10), 0);
}

TEST_F(RealWindow, TheBackKeyLeavesTheCourseRunningAndTheDesktopCanCloseIt) {
    server.key("XF86Back");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(course->running()) << "the back key must not leave the course";
    ASSERT_TRUE(server.requestClose(course->pid()));
    EXPECT_EQ(course->waitForExit(10), 0);
}

}  // namespace
}  // namespace e2e
