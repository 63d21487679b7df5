// `course-sim snap` on the course package: the sentence text as the colour swatches and the
// text switch leave it, read back from the PNG.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct Rgb {
    int r, g, b;
};

// How many pixels of the sentence band of the snapshot lie within 3 of `colour` per channel:
// the sentence text's box on the dark panel (x 248-1248, y 410-498), right of the speaker's
// name, which keeps its own colours.
int countInSentenceBand(const std::string& png, Rgb colour) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return -1;
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    int count = 0;
    for (int y = 410; y < 498; ++y)
        for (int x = 250; x < 1246; ++x) {
            const unsigned pixel = *reinterpret_cast<const unsigned*>(data + y * stride + x * 4);
            const int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
            if (std::abs(r - colour.r) <= 3 && std::abs(g - colour.g) <= 3 && std::abs(b - colour.b) <= 3) ++count;
        }
    cairo_surface_destroy(image);
    return count;
}

std::string snapAfter(const std::string& taps, const std::string& name) {
    const std::string png = ::testing::TempDir() + name + "_" + std::to_string(getpid()) + ".png";
    const std::string script = ::testing::TempDir() + name + "_" + std::to_string(getpid()) + ".txt";
    std::ofstream(script) << "tick 210\nclick puseb\n" << taps << "snap " << png << "\n";
    const std::string command =
        std::string(COURSE_BINARY_DIR) + "/tools/course-sim/course-sim < " + script + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return png;
}

TEST(Snap, TheSwatchesRecolourTheWhiteSentenceText) {
    struct Case {
        const char* name;
        const char* taps;
        Rgb shown;  // white text under the swatch's multipliers, each channel limited to 255
    };
    const Case cases[] = {
        {"authored", "", {255, 255, 255}},
        {"orange", "click color\nclick orangecolor\n", {254, 122, 21}},
        {"blue", "click color\nclick bluecolor\n", {102, 166, 255}},
        {"white-after-orange", "click color\nclick orangecolor\nclick witecolor\n", {255, 255, 255}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string png = snapAfter(k.taps, k.name);
        EXPECT_GT(countInSentenceBand(png, k.shown), 500) << png;
        if (k.shown.g != 255) {
            EXPECT_EQ(countInSentenceBand(png, {255, 255, 255}), 0) << "no white is left";
        }
    }
}

TEST(Snap, HiddenTextIsNotDrawn) {
    const std::string png = snapAfter("click s1a\n", "hidden");
    EXPECT_EQ(countInSentenceBand(png, {255, 255, 255}), 0) << png;
}

}  // namespace
