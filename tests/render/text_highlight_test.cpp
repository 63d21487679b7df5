// The mark on the part of a text that behaviour points the reader to: drawn behind that part
// alone, on whichever line it falls, and gone when the mark is cleared.
#include <gtest/gtest.h>

#include "scene.h"

namespace render::testing {
namespace {

bool amber(const stage::Rgba& c) { return c.r > 60 && c.g > 30 && c.b < c.g / 2 && c.r > c.b + 40; }

struct Marked : ::testing::Test {
    Scene scene{300, 100};
    stage::ClipRef field;
    void SetUp() override { field = scene.launchedField("aaaa bbbb cccc"); }
    // Columns holding the mark, as the first and last x where it shows.
    std::pair<int, int> markedColumns(const Image& image) {
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            if (image.count(x, 0, 1, image.height(), amber) > 0) {
                if (first < 0) first = x;
                last = x;
            }
        return {first, last};
    }
};

TEST_F(Marked, TheMarkCoversItsWordAloneAndGoesWhenCleared) {
    EXPECT_EQ(scene.draw({.background = kBlack}).count(0, 0, 300, 100, amber), 0);

    std::vector<std::pair<int, int>> columns;
    for (const stage::TextSpan span : {stage::TextSpan{0, 4}, stage::TextSpan{5, 9}, stage::TextSpan{10, 14}}) {
        field.setHighlight(span);
        const Image image = scene.draw({.background = kBlack});
        EXPECT_GT(image.count(0, 0, 300, 100, amber), 100);
        columns.push_back(markedColumns(image));
    }
    // Each word's mark lies to the right of the one before, without overlapping it.
    EXPECT_LT(columns[0].second, columns[1].first);
    EXPECT_LT(columns[1].second, columns[2].first);

    // A span beyond the text is held to it; an empty one marks nothing.
    field.setHighlight({10, 500});
    EXPECT_EQ(markedColumns(scene.draw({.background = kBlack})), columns[2]);
    field.setHighlight({});
    EXPECT_EQ(scene.draw({.background = kBlack}).count(0, 0, 300, 100, amber), 0);
    field.setHighlight({400, 500});
    EXPECT_EQ(scene.draw({.background = kBlack}).count(0, 0, 300, 100, amber), 0);
}

TEST_F(Marked, AMovedMarkRedrawsTheWordsItLeftAndReached) {
    Image image(300, 100);
    Renderer renderer(300, 100, {.background = kBlack});
    renderer.draw(scene.stage(), image.surface(), 300, 100);
    field.setHighlight({0, 4});
    ASSERT_TRUE(renderer.stale(scene.stage()));
    EXPECT_FALSE(renderer.draw(scene.stage(), image.surface(), 300, 100).empty());
    EXPECT_GT(image.count(0, 0, 300, 100, amber), 100);
    field.setHighlight({5, 9});
    renderer.draw(scene.stage(), image.surface(), 300, 100);
    EXPECT_EQ(markedColumns(image), markedColumns(scene.draw({.background = kBlack})))
        << "the screen kept up to date by damage alone matches a fresh drawing";
}

}  // namespace
}  // namespace render::testing
