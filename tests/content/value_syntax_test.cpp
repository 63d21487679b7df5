// The small values of scene files: numbers, spans, colours and paints.
#include "content/value_syntax.h"

#include <gtest/gtest.h>

namespace {

// The whole text has to be a number: an optional minus, digits and at most one point, with a digit
// on at least one side of it. Exponents, a plus sign, hexadecimal, named values and a trailing
// blank are refused, though common library readers accept several of them.
TEST(ValueSyntax, ReadsDecimalNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"12", 12},
        {"-3.5", -3.5},
        {"0.25", 0.25},
        {".5", 0.5},
        {"7.", 7},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1e5", std::nullopt},
        {"+1", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1 ", std::nullopt},
        {"--1", std::nullopt},
    };
    // Comparing optionals checks refusal and value together. Exact equality is sound because the
    // accepted values, such as 0.25 and -3.5, have exact binary forms.
    for (const Case& c : cases) EXPECT_EQ(content::parseNumber(c.text), c.value) << "text: \"" << c.text << "\"";
}

// A point is refused even when the value is whole, as in "3.0", and eleven digits are more than a
// 32-bit int holds.
TEST(ValueSyntax, ReadsWholeNumbersThatFit) {
    EXPECT_EQ(content::parseWhole("20000"), 20000);
    EXPECT_EQ(content::parseWhole("-4"), -4);
    EXPECT_EQ(content::parseWhole("3.0"), std::nullopt);
    EXPECT_EQ(content::parseWhole("99999999999"), std::nullopt);
    EXPECT_EQ(content::parseWhole(""), std::nullopt);
}

TEST(ValueSyntax, ReadsFrameSpans) {
    struct Case {
        const char* text;
        // Zero can stand for refusal because no accepted span starts at 0: "0-3" is itself
        // refused.
        int first, last;  // 0, 0: refused
    };
    // A lone number is a span of one frame, so "7" reads as 7 to 7. Equal ends are accepted, but
    // an end before the start is not.
    const Case cases[] = {
        {"1-20", 1, 20}, {"7", 7, 7},  {"5-5", 5, 5}, {"0-3", 0, 0},   {"5-4", 0, 0},
        {"-3", 0, 0},    {"1-", 0, 0}, {"a-b", 0, 0}, {"1-2-3", 0, 0}, {"", 0, 0},
    };
    for (const Case& c : cases) {
        auto span = content::parseSpan(c.text);
        if (c.first == 0) {
            EXPECT_FALSE(span) << "text: " << c.text;
        } else {
            ASSERT_TRUE(span) << "text: " << c.text;
            EXPECT_EQ(span->first, c.first) << "text: " << c.text;
            EXPECT_EQ(span->last, c.last) << "text: " << c.text;
        }
    }
}

// Each pair of hex digits is one channel: ff is 255, 80 is 128, 40 is 64. Without a fourth pair
// alpha is 255, while "none" has alpha 0.
TEST(ValueSyntax, ReadsColours) {
    EXPECT_EQ(content::parseColour("#ff8000"), (stage::Rgba{255, 128, 0, 255}));
    EXPECT_EQ(content::parseColour("#FF800040"), (stage::Rgba{255, 128, 0, 64}));
    EXPECT_EQ(content::parseColour("none"), (stage::Rgba{0, 0, 0, 0}));
    // "#-f8000" has the right length, so a check of length alone would let its sign through.
    for (const char* bad : {"#ff80", "ff8000", "#ff80zz", "#ff8000f", "#-f8000", "red"}) {
        EXPECT_FALSE(content::parseColour(bad)) << "text: " << bad;
    }
}

TEST(ValueSyntax, ReadsGradientPaints) {
    auto linear = content::parsePaint("linear:0,0,10,20:#000000@0,#ffffff@0.5,#ff0000@1");
    ASSERT_TRUE(linear.paint) << linear.error;
    EXPECT_EQ(linear.paint->kind, stage::Paint::Kind::Linear);
    EXPECT_EQ(linear.paint->x1, 10);
    EXPECT_EQ(linear.paint->y1, 20);
    // The count is asserted first because the next lines index into the stops.
    ASSERT_EQ(linear.paint->stops.size(), 3u);
    EXPECT_EQ(linear.paint->stops[1].offset, 0.5);
    EXPECT_EQ(linear.paint->stops[2].color, (stage::Rgba{255, 0, 0, 255}));

    // The four numbers of a radial paint are a centre and two radii. Both circles share the
    // centre, so x1 equals x0, here 5, and y1 is 6.
    auto radial = content::parsePaint("radial:5,6,1,9:#000000@0,#ffffff@1");
    ASSERT_TRUE(radial.paint) << radial.error;
    EXPECT_EQ(radial.paint->kind, stage::Paint::Kind::Radial);
    EXPECT_EQ(radial.paint->x0, 5);
    EXPECT_EQ(radial.paint->x1, 5);
    EXPECT_EQ(radial.paint->y1, 6);
    EXPECT_EQ(radial.paint->r0, 1);
    EXPECT_EQ(radial.paint->r1, 9);

    EXPECT_EQ(content::parsePaint("none").paint->kind, stage::Paint::Kind::None);
    EXPECT_EQ(content::parsePaint("#010203").paint->color, (stage::Rgba{1, 2, 3, 255}));
}

// A refused paint comes back empty with a message that quotes the offending piece where there is
// one. In the stop order case the offset falls from 1 to 0, and the message names the second stop,
// where the fall shows.
TEST(ValueSyntax, ExplainsRefusedPaints) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"blue", "\"blue\" is not a colour #rrggbb, #rrggbbaa, none or a gradient"},
        {"linear:0,0,1:#000000@0", "a gradient needs four numbers, not 3"},
        {"linear:0,0,1,1", "a gradient is KIND:NUMBERS:STOPS"},
        {"linear:0,0,x,1:#000000@0", "\"x\" is not a number"},
        {"linear:0,0,1,1:#000000@1,#ffffff@0", "gradient stops must not go back (#ffffff@0)"},
        {"linear:0,0,1,1:#000000@2", "\"#000000@2\" is not a stop #rrggbb@OFFSET with OFFSET in 0..1"},
        {"radial:0,0,-1,1:#000000@0", "radii cannot be negative"},
    };
    for (const Case& c : cases) {
        auto parsed = content::parsePaint(c.text);
        EXPECT_FALSE(parsed.paint) << "text: " << c.text;
        EXPECT_EQ(parsed.error, c.error) << "text: " << c.text;
    }
}

}  // namespace
