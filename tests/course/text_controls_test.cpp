// The text switch and the colour palette act on the conversation text alone and last across
// sentences and lessons.
#include <gtest/gtest.h>

#include "course/course_run.h"
#include "stage/stage.h"

namespace course::testing {
namespace {

struct TextDisplay : ::testing::Test {
    CourseRun run;
    void SetUp() override { run.toMainScreen(); }
    stage::ColorTransform color() { return run.at("txtcon").color(); }
};

TEST_F(TextDisplay, TheSwatchesSetTheTextsMultipliersAndReplaceEachOther) {
    struct Case {
        const char* swatch;
        double rm, gm, bm;
    };
    const Case cases[] = {
        {"orangecolor", 0.996, 0.478, 0.082},
        {"bluecolor", 0.4, 0.65, 1},
        {"witecolor", 10, 10, 10},
        {"orangecolor", 0.996, 0.478, 0.082},
    };
    run.click("color");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.swatch);
        run.click(k.swatch);
        stage::ColorTransform expected;
        expected.rm = k.rm;
        expected.gm = k.gm;
        expected.bm = k.bm;
        EXPECT_EQ(color(), expected) << "alpha 1 and offsets 0, replacing the earlier choice";
        EXPECT_TRUE(run.visible(k.swatch)) << "choosing a swatch leaves the palette open";
    }
}

TEST_F(TextDisplay, ThePaletteButtonShowsAndHidesTheThreeSwatches) {
    run.click("orangecolor");
    EXPECT_EQ(color(), stage::ColorTransform{}) << "a hidden swatch takes no tap";
    run.click("color");
    for (const char* swatch : {"orangecolor", "witecolor", "bluecolor"}) EXPECT_TRUE(run.visible(swatch));
    run.click("color");
    for (const char* swatch : {"orangecolor", "witecolor", "bluecolor"}) EXPECT_FALSE(run.visible(swatch));
}

TEST_F(TextDisplay, AColourChosenInOneLessonStillAppliesInAnother) {
    run.at("txtcon").stopAt(50);
    run.click("color");
    run.click("bluecolor");
    const stage::ColorTransform chosen = color();
    run.at("txtcon").stopAt(270);
    run.click("nextb");
    EXPECT_EQ(color(), chosen);
}

TEST_F(TextDisplay, HidingTheTextStopsNothing) {
    run.click("s1a");
    EXPECT_FALSE(run.visible("txtcon"));
    EXPECT_TRUE(run.visible("persons"));
    EXPECT_TRUE(run.visible("lessontitel"));
    for (int i = 0; i < 1000 && run.frame("txtcon") == 1; ++i) run.ticks(1);
    EXPECT_EQ(run.frame("txtcon"), 2) << "the narration, the pause and the advance go on";
    EXPECT_FALSE(run.visible("txtcon"));
    run.click("s1a");
    EXPECT_TRUE(run.visible("txtcon"));
}

}  // namespace
}  // namespace course::testing
