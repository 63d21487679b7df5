// Look-ups on symbol content by frame: labels, sounds, transforms between keys, and colour
// channels.
#include <gtest/gtest.h>

#include "stage/symbol.h"

namespace {

// The fixture holds the awkward cases that the first two tests look up: the name "s2" on two
// frames, a label ending in a blank, one frame without sound between "a" and "b", and a sound
// lasting a single frame.
stage::Symbol labelled() {
    stage::Symbol symbol;
    symbol.frameCount = 20000;
    symbol.labels = {{1, "s1"}, {40, "l1John "}, {41, "s2"}, {19999, "s2"}};
    symbol.sounds = {{{1, 39}, "a", 0}, {{41, 100}, "b", 2.5}, {{101, 101}, "c", 0}};
    return symbol;
}

// Looking up by frame needs a label on that very frame: 2 and 39 lie after "s1" but have none. The
// reverse look-up compares the whole name, trailing blank included, and gives the lowest frame
// when a name repeats.
TEST(SymbolLookup, FindsLabelsByFrameAndByExactName) {
    stage::Symbol symbol = labelled();
    struct Case {
        int frame;
        const char* label;  // nullptr: none
    };
    const Case cases[] = {{1, "s1"},  {2, nullptr},  {39, nullptr},   {40, "l1John "},
                          {41, "s2"}, {19999, "s2"}, {20000, nullptr}};
    for (const Case& c : cases) {
        const std::string* label = symbol.labelAt(c.frame);
        if (c.label == nullptr) {
            EXPECT_EQ(label, nullptr) << "frame " << c.frame;
        } else {
            // ASSERT ends the test here, so a missing label is reported rather than dereferenced
            // on the next line.
            ASSERT_NE(label, nullptr) << "frame " << c.frame;
            EXPECT_EQ(*label, c.label) << "frame " << c.frame;
        }
    }
    EXPECT_EQ(symbol.frameOfLabel("l1John "), 40);
    EXPECT_EQ(symbol.frameOfLabel("l1John"), std::nullopt) << "blanks count";
    EXPECT_EQ(symbol.frameOfLabel("s2"), 41) << "the first frame carrying the name";
    EXPECT_EQ(stage::Symbol{}.labelAt(1), nullptr);
}

TEST(SymbolLookup, FindsTheSoundCoveringAFrame) {
    stage::Symbol symbol = labelled();
    struct Case {
        int frame;
        const char* sound;  // nullptr: silence
    };
    // Both ends of a span belong to it: 39 still plays "a" and 41 already plays "b", with silence
    // on 40 alone. The span 101 to 101 covers exactly one frame.
    const Case cases[] = {{1, "a"},   {39, "a"},  {40, nullptr},  {41, "b"},
                          {100, "b"}, {101, "c"}, {102, nullptr}, {0, nullptr}};
    for (const Case& c : cases) {
        const stage::SoundSegment* segment = symbol.soundAt(c.frame);
        if (c.sound == nullptr) {
            EXPECT_EQ(segment, nullptr) << "frame " << c.frame;
        } else {
            ASSERT_NE(segment, nullptr) << "frame " << c.frame;
            EXPECT_EQ(segment->sound, c.sound) << "frame " << c.frame;
        }
    }
}

TEST(SymbolLookup, InterpolatesKeysAndHoldsThemAtBothEnds) {
    stage::Placement placement;
    placement.span = {1, 100};
    // The fourth number of each key is 1 throughout, and the cases do not check it.
    placement.keys = {{10, {0, 100, 1, 1, 0, 0}}, {20, {50, 100, 2, 1, 90, 1}}, {40, {50, 0, 2, 1, 90, 1}}};
    struct Case {
        int frame;
        double x, y, scaleX, rotation, alpha;
    };
    // Between two keys each value moves in a straight line. Frame 15 is halfway from 10 to 20, so
    // x is 25, scaleX 1.5, rotation 45 and alpha 0.5; frame 30 is halfway from 20 to 40, so y is
    // 50. Frames 1 and 100 lie outside the keys and take the nearest one.
    const Case cases[] = {
        {1, 0, 100, 1, 0, 0},   {10, 0, 100, 1, 0, 0}, {15, 25, 100, 1.5, 45, 0.5}, {20, 50, 100, 2, 90, 1},
        {30, 50, 50, 2, 90, 1}, {40, 50, 0, 2, 90, 1}, {100, 50, 0, 2, 90, 1},
    };
    for (const Case& c : cases) {
        stage::Transform t = placement.transformAt(c.frame);
        EXPECT_DOUBLE_EQ(t.x, c.x) << "frame " << c.frame;
        EXPECT_DOUBLE_EQ(t.y, c.y) << "frame " << c.frame;
        EXPECT_DOUBLE_EQ(t.scaleX, c.scaleX) << "frame " << c.frame;
        EXPECT_DOUBLE_EQ(t.rotation, c.rotation) << "frame " << c.frame;
        EXPECT_DOUBLE_EQ(t.alpha, c.alpha) << "frame " << c.frame;
    }
    EXPECT_DOUBLE_EQ(stage::Placement{}.transformAt(5).scaleX, 1) << "no keys: the identity";
}

TEST(SymbolLookup, ColourChannelsAreLimitedTo0Through255) {
    struct Case {
        double authored, multiplier, offset, shown;
    };
    // The limit applies to the finished sum: 100 * 0.5 + 10 gives 60, 200 * 2 gives 400 and shows
    // 255, 100 - 200 gives -100 and shows 0.
    const Case cases[] = {{100, 1, 0, 100}, {100, 0.5, 10, 60}, {200, 2, 0, 255}, {100, 1, -200, 0}, {0, 1, 300, 255}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(stage::ColorTransform::channel(c.authored, c.multiplier, c.offset), c.shown)
            << c.authored << " * " << c.multiplier << " + " << c.offset;
    }
}

}  // namespace
