// The real course while the window's size changes under it, as a window manager or a learner
// dragging its corner changes it: every size, in any order and at any speed, is drawn, and
// the course lives through all of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "course/content_paths.h"
#include "e2e/course_reference.h"
#include "e2e/x_server.h"
#include "e2e/within.h"

namespace e2e {
namespace {

using Size = std::pair<int, int>;

// A run of sizes the window is given one after another; `settle` waits after each long enough
// for it to be drawn, else they come as fast as the server takes them.
struct Walk {
    const char* name;
    std::vector<Size> sizes;
    bool settle;
};

// COURSE_RESIZES sets how many random sizes come at speed (300 unless it says), for runs by hand.
int randomResizes() {
    const char* asked = std::getenv("COURSE_RESIZES");
    return asked ? std::max(1, std::atoi(asked)) : 300;
}

std::vector<Size> randomSizes(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> width(1, 2 * kScreenWidth), height(1, 2 * kScreenHeight);
    std::vector<Size> sizes;
    for (int i = 0; i < count; ++i) sizes.emplace_back(width(random), height(random));
    return sizes;
}

std::vector<Size> backAndForth(int times) {
    std::vector<Size> sizes;
    for (int i = 0; i < times; ++i) {
        sizes.emplace_back(1, 1);
        sizes.emplace_back(kScreenWidth, kScreenHeight);
    }
    return sizes;
}

// The mean colour of each `block` x `block` square of the `width` x `height` corner of a screen.
std::vector<std::array<int, 3>> blockMeans(const Screenshot& shot, int width, int height, int block) {
    std::vector<std::array<int, 3>> means;
    for (int top = 0; top + block <= height; top += block)
        for (int left = 0; left + block <= width; left += block) {
            std::array<long, 3> sum{};
            for (int y = top; y < top + block; ++y)
                for (int x = left; x < left + block; ++x)
                    for (int c = 0; c < 3; ++c) sum[c] += (shot.at(x, y) >> (16 - 8 * c)) & 0xFF;
            means.push_back({static_cast<int>(sum[0] / (block * block)), static_cast<int>(sum[1] / (block * block)),
                             static_cast<int>(sum[2] / (block * block))});
        }
    return means;
}

// Whether `small` shows in its corner of `half` x `half`-sized pixels the picture `full` shows
// on the whole screen: square by square, their mean colours agree but for edge smoothing.
bool showsHalfSized(const Screenshot& small, const Screenshot& full) {
    const auto a = blockMeans(small, kScreenWidth / 2, kScreenHeight / 2, 16);
    const auto b = blockMeans(full, kScreenWidth, kScreenHeight, 32);
    int apart = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int c = 0; c < 3; ++c)
            if (std::abs(a[i][c] - b[i][c]) > 12) {
                ++apart;
                break;
            }
    return a.size() == b.size() && apart <= 3;
}

TEST(ResizedWindow, EverySizeInAnyOrderIsDrawnAndTheCourseLivesThroughThem) {
    XServer server(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(server.ready()) << "no X server could be started";
    CourseReference reference;
    const std::pair<int, int> pause = reference.centreOf(behaviour::root::kPause);
    ASSERT_GE(pause.first, 0);
    Process course({COURSE_BINARY_DIR "/tools/course/course", "--content", COURSE_SOURCE_DIR "/course"}, server.name());
    const Screenshot sentenceOne = reference.draw();
    ASSERT_TRUE(within(30, [&] { return sameIn(server.screenshot(), sentenceOne, StageBox{60, 450, 1220, 530}); }))
        << "the main screen did not appear";
    // Paused, with the pointer off every control, the screen holds still for the comparisons.
    server.tap(pause.first, pause.second);
    server.moveTo(0, 0);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const Screenshot before = server.screenshot();

    const std::vector<Walk> walks = {
        {"shrunk to one pixel, then grown", {{1, 1}, {100, 50}}, true},
        {"odd sizes", {{333, 777}, {7, 5}, {1023, 767}, {641, 479}, {3, 1}}, true},
        {"very wide and very tall", {{kScreenWidth, 1}, {1, kScreenHeight}, {4000, 40}, {40, 3000}}, true},
        {"larger than the screen", {{2 * kScreenWidth, 2 * kScreenHeight}, {kScreenWidth + 1, kScreenHeight}}, true},
        {"back and forth at speed", backAndForth(25), false},
        {"random sizes at speed", randomSizes(randomResizes(), 22), false},
        {"random sizes, each drawn", randomSizes(40, 23), true},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        for (const auto& [width, height] : walk.sizes) {
            ASSERT_TRUE(server.resize(course.pid(), width, height)) << "the course's window is gone";
            if (walk.settle) std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_TRUE(course.running()) << "the course ended with " << course.waitForExit(0).value_or(-1);
    }

    ASSERT_TRUE(server.resize(course.pid(), kScreenWidth / 2, kScreenHeight / 2));
    EXPECT_TRUE(within(10, [&] { return showsHalfSized(server.screenshot(), before); }))
        << "a window of half the screen does not show the picture at half size: see "
        << keep(server.screenshot(), "half-sized") << " beside " << keep(before, "before-resizing");

    ASSERT_TRUE(server.resize(course.pid(), kScreenWidth, kScreenHeight));
    EXPECT_TRUE(within(10, [&] { return sameIn(server.screenshot(), before, StageBox{0, 0, 1280, 720}); }))
        << "back at the screen's size, the window does not show what it showed before: see "
        << keep(server.screenshot(), "after-resizing") << " beside " << keep(before, "before-resizing");
    EXPECT_TRUE(course.running());
    ASSERT_TRUE(server.requestClose(course.pid()));
    EXPECT_EQ(course.waitForExit(10), 0);
}

}  // namespace
}  // namespace e2e
