// The text switch and the colour palette act on the conversation text alone and last across
// sentences and lessons.
#include <gtest/gtest.h>

#include "course/content_paths.h"
#include "course/course_run.h"
#include "stage/stage.h"

namespace course::testing {
namespace {

// GoogleTest builds a new fixture for each test, so a colour or an open palette never carries over
// from one test to the next. The colour is read from the conversation clip at each call, not
// remembered.
struct TextDisplay : ::testing::Test {
    CourseRun run;
    void SetUp() override { run.toMainScreen(); }
    stage::ColorTransform color() { return run.at(conversation::names::kConversation).color(); }
};

TEST_F(TextDisplay, TheSwatchesSetTheTextsMultipliersAndReplaceEachOther) {
    struct Case {
        std::string_view swatch;
        double rm, gm, bm;
    };
    // Orange comes a second time, straight after white, to tell replacing from combining:
    // multiplied onto white's 10 its red would be 9.96, whereas the test wants 0.996 again.
    const Case cases[] = {
        {root::kOrangeSwatch, 0.996, 0.478, 0.082},
        {root::kBlueSwatch, 0.4, 0.65, 1},
        {root::kWhiteSwatch, 10, 10, 10},
        {root::kOrangeSwatch, 0.996, 0.478, 0.082},
    };
    // The palette has to be opened first, because a hidden swatch takes no tap and the colour
    // would stay as authored.
    run.click(root::kPaletteToggle);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.swatch);
        run.click(k.swatch);
        // Starts from the default transform and changes just the three multipliers, so the
        // comparison also covers alpha and the offsets.
        stage::ColorTransform expected;
        expected.rm = k.rm;
        expected.gm = k.gm;
        expected.bm = k.bm;
        EXPECT_EQ(color(), expected) << "alpha 1 and offsets 0, replacing the earlier choice";
        EXPECT_TRUE(run.visible(k.swatch)) << "choosing a swatch leaves the palette open";
    }
}

TEST_F(TextDisplay, ThePaletteButtonShowsAndHidesTheThreeSwatches) {
    // The palette is still closed here, so the tap must miss and the text keep its default
    // transform.
    run.click(root::kOrangeSwatch);
    EXPECT_EQ(color(), stage::ColorTransform{}) << "a hidden swatch takes no tap";
    run.click(root::kPaletteToggle);
    for (std::string_view swatch : {root::kOrangeSwatch, root::kWhiteSwatch, root::kBlueSwatch})
        EXPECT_TRUE(run.visible(swatch));
    run.click(root::kPaletteToggle);
    for (std::string_view swatch : {root::kOrangeSwatch, root::kWhiteSwatch, root::kBlueSwatch})
        EXPECT_FALSE(run.visible(swatch));
}

TEST_F(TextDisplay, AColourChosenInOneLessonStillAppliesInAnother) {
    run.at(conversation::names::kConversation).stopAt(50);
    run.click(root::kPaletteToggle);
    run.click(root::kBlueSwatch);
    // Keeps the colour as read on sentence 50, so the test depends on no particular multipliers
    // for blue. The jump and the step that follow move the conversation clip to other frames, and
    // the transform must survive both.
    const stage::ColorTransform chosen = color();
    run.at(conversation::names::kConversation).stopAt(270);
    run.click(root::kNext);
    EXPECT_EQ(color(), chosen);
}

TEST_F(TextDisplay, HidingTheTextStopsNothing) {
    run.click(root::kTextToggle);
    EXPECT_FALSE(run.visible(conversation::names::kConversation));
    EXPECT_TRUE(run.visible(conversation::names::kSpeaker));
    EXPECT_TRUE(run.visible(conversation::names::kTitle));
    // Ticks until the conversation leaves sentence 1. The bound of 1000 turns a conversation that
    // never advances into a failed expectation below instead of an endless loop.
    for (int i = 0; i < 1000 && run.frame(conversation::names::kConversation) == 1; ++i) run.ticks(1);
    EXPECT_EQ(run.frame(conversation::names::kConversation), 2) << "the narration, the pause and the advance go on";
    // Checked again after the advance, since entering sentence 2 must not bring the hidden text
    // back.
    EXPECT_FALSE(run.visible(conversation::names::kConversation));
    run.click(root::kTextToggle);
    EXPECT_TRUE(run.visible(conversation::names::kConversation));
}

}  // namespace
}  // namespace course::testing
