// The quiz in the real window on a private X server: the learner opens it, types an answer
// into the first question's field on the keyboard, taps its check button and sees the
// verdict drawn, compared with the same course drawn headless.
#include <gtest/gtest.h>

#include <cairo.h>

#include <chrono>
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

// A rectangle of the stage, in stage pixels.
struct Band {
    double left, top, right, bottom;
};

// The course headless, for where things are and what the window should show.
struct Reference {
    platform::HeadlessPlatform platform;
    course::Course course{package(), platform};
    Reference() {
        course.launch();
        while (course.stage().at("").currentFrame() < 201) course.tick();
    }
    void openQuiz() {
        course.stage().click(course.stage().at("quizee"));
        while (course.stage().at("quizehome").isPlaying()) course.tick();
    }

    // The screen pixel at the middle of the stage points that hit each of `paths` ({-1, -1}
    // for one never hit). One pass over the stage, on a grid finer than any of them, serves all.
    std::vector<std::pair<int, int>> centresOf(const std::vector<std::string>& paths) {
        std::vector<stage::ClipId> targets;
        for (const std::string& path : paths) targets.push_back(course.stage().at(path).id());
        std::vector<double> sumX(paths.size()), sumY(paths.size());
        std::vector<int> hits(paths.size());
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

// Whether two screens show the same in `band`, but for a few pixels of edge smoothing.
bool sameIn(const Screenshot& a, const Screenshot& b, const Band& band) {
    if (a.width != kScreenWidth || b.width != kScreenWidth) return false;
    const int left = static_cast<int>(band.left * kScreenWidth / package().stageWidth);
    const int right = static_cast<int>(band.right * kScreenWidth / package().stageWidth);
    const int top = static_cast<int>(band.top * kScreenHeight / package().stageHeight);
    const int bottom = static_cast<int>(band.bottom * kScreenHeight / package().stageHeight);
    long different = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (a.at(x, y) != b.at(x, y)) ++different;
    return different < 50;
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

// Where the stage shows the quiz button, the first question, and its verdict beside the check.
constexpr Band kQuizTile{960, 230, 1100, 342};
constexpr Band kQuestionText{64, 120, 1216, 256};
constexpr Band kVerdict{924, 270, 1216, 340};

TEST(QuizInTheWindow, AnAnswerTypedOnTheKeyboardAndCheckedIsJudgedOnTheScreen) {
    XServer server(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(server.ready()) << "no X server could be started";
    Reference reference;
    const auto opener = reference.centresOf({"quizee"})[0];
    const Screenshot mainScreen = reference.draw();
    reference.openQuiz();
    const auto parts = reference.centresOf({"quizehome/levelqiz/input_txt1", "quizehome/levelqiz/s1"});
    const auto field = parts[0];
    const auto check = parts[1];
    const Screenshot open = reference.draw();
    reference.course.stage().at("quizehome/levelqiz/input_txt1").setText("study");
    reference.course.stage().click(reference.course.stage().at("quizehome/levelqiz/s1"));
    const Screenshot right = reference.draw();
    ASSERT_GE(opener.first, 0);
    ASSERT_GE(field.first, 0);
    ASSERT_GE(check.first, 0);
    ASSERT_FALSE(sameIn(open, right, kVerdict)) << "the verdict must be visible to be seen";

    Process course({COURSE_BINARY_DIR "/tools/course/course", "--content", COURSE_SOURCE_DIR "/course"}, server.name());
    ASSERT_TRUE(within(30, [&] { return sameIn(server.screenshot(), mainScreen, kQuizTile); }))
        << "the main screen did not appear";
    server.tap(opener.first, opener.second);
    ASSERT_TRUE(within(20, [&] { return sameIn(server.screenshot(), open, kQuestionText); }))
        << "the quiz did not open on its first question";
    server.tap(field.first, field.second);
    server.type("study");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    server.tap(check.first, check.second);
    EXPECT_TRUE(within(20, [&] { return sameIn(server.screenshot(), right, kVerdict); }))
        << "the window does not show the verdict \"right\" after typing the answer and tapping Check";
    EXPECT_TRUE(course.running());
}

}  // namespace
}  // namespace e2e
