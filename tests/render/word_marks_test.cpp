// The words of a judged take: a green box behind each word heard, a coral bar under each word
// missed, each under its own word alone, kept up to date on a screen redrawn by damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "scene.h"

namespace render::testing {
namespace {

bool green(const stage::Rgba& c) { return c.g > c.r + 40 && c.g > c.b + 10; }
bool coral(const stage::Rgba& c) { return c.r > 150 && c.r > c.g + 60 && c.r > c.b + 60; }

using stage::WordMarkKind;

struct Judged : ::testing::Test {
    Scene scene{300, 100};
    stage::ClipRef field;
    void SetUp() override { field = scene.launchedField("aaaa bbbb cccc"); }
    // The first and last column where `colour` shows, or {-1, -1}.
    template <class Colour>
    static std::pair<int, int> columns(const Image& image, Colour colour) {
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            if (image.count(x, 0, 1, image.height(), colour) > 0) {
                if (first < 0) first = x;
                last = x;
            }
        return {first, last};
    }
};

TEST_F(Judged, HeardWordsAreGreenAndMissedOnesBarredEachUnderItsOwnWord) {
    EXPECT_EQ(scene.draw({.background = kBlack}).count(0, 0, 300, 100, green), 0);
    field.setWordMarks(
        {{{0, 4}, WordMarkKind::Heard}, {{5, 9}, WordMarkKind::Missed}, {{10, 14}, WordMarkKind::Heard}});
    const Image judged = scene.draw({.background = kBlack});

    field.setWordMarks({{{0, 4}, WordMarkKind::Heard}});
    const auto first = columns(scene.draw({.background = kBlack}), green);
    field.setWordMarks({{{5, 9}, WordMarkKind::Missed}});
    const Image missedAlone = scene.draw({.background = kBlack});
    const auto second = columns(missedAlone, coral);
    EXPECT_EQ(missedAlone.count(0, 0, 300, 100, green), 0) << "a missed word is not green";
    field.setWordMarks({{{10, 14}, WordMarkKind::Heard}});
    const auto third = columns(scene.draw({.background = kBlack}), green);

    ASSERT_GE(first.first, 0);
    ASSERT_GE(second.first, 0);
    EXPECT_LT(first.second, second.first);
    EXPECT_LT(second.second, third.first);
    EXPECT_EQ(columns(judged, coral), second);
    EXPECT_GT(judged.count(0, 0, 300, 100, green), 2 * missedAlone.count(0, 0, 300, 100, coral))
        << "a heard word's box is larger than a missed word's bar";

    field.setWordMarks({});
    EXPECT_EQ(scene.draw({.background = kBlack}).count(0, 0, 300, 100, green), 0);
}

TEST_F(Judged, NewMarksRedrawTheScreenByDamage) {
    Image image(300, 100);
    Renderer renderer(300, 100, {.background = kBlack});
    renderer.draw(scene.stage(), image.surface(), 300, 100);
    field.setWordMarks({{{0, 4}, WordMarkKind::Heard}, {{5, 9}, WordMarkKind::Missed}});
    ASSERT_TRUE(renderer.stale(scene.stage()));
    EXPECT_FALSE(renderer.draw(scene.stage(), image.surface(), 300, 100).empty());
    field.setWordMarks({{{0, 4}, WordMarkKind::Missed}, {{5, 9}, WordMarkKind::Heard}});
    renderer.draw(scene.stage(), image.surface(), 300, 100);
    const Image fresh = scene.draw({.background = kBlack});
    EXPECT_EQ(columns(image, green), columns(fresh, green));
    EXPECT_EQ(columns(image, coral), columns(fresh, coral));
}

// A mark that moves repaints the boxes of the marks that changed, never the whole sentence, and
// leaves the pixels as a fresh drawing has them.
struct MarkStep {
    const char* what;
    std::function<void(stage::ClipRef&)> before, after;
};

class MarksMoving : public ::testing::TestWithParam<MarkStep> {};

TEST_P(MarksMoving, RepaintOnlyTheBoxesThatChange) {
    // Four words on one line of a wide field; the last word's box is never marked.
    Scene scene{400, 60};
    stage::ClipRef field = scene.launchedField("aaaa bbbb cccc dddd");
    Image image(400, 60);
    Renderer renderer(400, 60, {.background = kBlack});
    GetParam().before(field);
    renderer.draw(scene.stage(), image.surface(), 400, 60);
    GetParam().after(field);
    const std::vector<PixelRect> redrawn = renderer.draw(scene.stage(), image.surface(), 400, 60);

    ASSERT_FALSE(redrawn.empty()) << GetParam().what;
    long area = 0;
    for (const PixelRect& rect : redrawn) area += rect.area();
    EXPECT_LT(area, 400 * 60 / 2) << GetParam().what << ": more than the changed boxes";
    const Image fresh = scene.draw({.background = kBlack});
    int largest = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 400; ++x) {
            const stage::Rgba p = image.at(x, y), q = fresh.at(x, y);
            largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    EXPECT_LE(largest, 2) << GetParam().what;
}

void highlight(stage::ClipRef& field, std::uint32_t begin, std::uint32_t end) { field.setHighlight({begin, end}); }

INSTANTIATE_TEST_SUITE_P(
    Steps, MarksMoving,
    ::testing::Values(
        MarkStep{"the spoken word moves on", [](stage::ClipRef& f) { highlight(f, 0, 4); },
                 [](stage::ClipRef& f) { highlight(f, 5, 9); }},
        MarkStep{"the first word is marked", [](stage::ClipRef&) {}, [](stage::ClipRef& f) { highlight(f, 0, 4); }},
        MarkStep{"the mark goes", [](stage::ClipRef& f) { highlight(f, 10, 14); },
                 [](stage::ClipRef& f) { f.setHighlight({}); }},
        MarkStep{"a word judged heard becomes missed",
                 [](stage::ClipRef& f) { f.setWordMarks({{{0, 4}, WordMarkKind::Heard}}); },
                 [](stage::ClipRef& f) { f.setWordMarks({{{0, 4}, WordMarkKind::Missed}}); }},
        MarkStep{"a take is judged while a word is marked",
                 [](stage::ClipRef& f) { highlight(f, 5, 9); },
                 [](stage::ClipRef& f) {
                     f.setWordMarks({{{0, 4}, WordMarkKind::Heard}, {{10, 14}, WordMarkKind::Missed}});
                 }}));

}  // namespace
}  // namespace render::testing
