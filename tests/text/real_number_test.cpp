/*
 * Checks two pairs of number routines against each other: `wholeReal` with `wholeRealFromC` for
 * reading, `shortestReal` with `shortestRealFromC` for writing. Two tables fix the expected
 * results for chosen texts and values, and a separate test covers infinity and NaN. A last test
 * then draws many doubles, compares the two writers' texts, and sends each text back through both
 * readers.
 */
#include "text/real_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <cstring>
#include <random>

namespace {

double fromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::uint64_t bitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// An empty `value` means the text must be refused as a whole, whether it is malformed, has
// something left over, or is out of range like "1e999".
struct ReadCase {
    const char* text;
    std::optional<double> value;
};

// What std::from_chars makes of whole texts; both readers must agree with it.
const ReadCase kReadCases[] = {
    {"0", 0.0},          {"-0", -0.0},       {"12", 12.0},       {"12.25", 12.25},   {".5", 0.5},
    {"5.", 5.0},         {"1e3", 1000.0},    {"1E-3", 0.001},    {"2.5e+2", 250.0},  {"-7.125", -7.125},
    {"", std::nullopt},  {"+1", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt},
    {"1e", std::nullopt}, {"1e+", std::nullopt}, {".", std::nullopt}, {"-", std::nullopt},
    {"0x10", std::nullopt}, {"12abc", std::nullopt}, {"1..2", std::nullopt}, {"1e999", std::nullopt},
    {"--1", std::nullopt}, {"e5", std::nullopt},
};

TEST(RealNumbers, WholeTextsReadAsTheStandardReaderDoes) {
    for (const ReadCase& c : kReadCases) {
        for (const auto& read : {text::wholeReal, text::wholeRealFromC}) {
            const std::optional<double> got = read(c.text);
            // An assertion, not an expectation: it leaves the test on a mismatch, so `*c.value`
            // below is never read from an empty optional.
            ASSERT_EQ(got.has_value(), c.value.has_value()) << '"' << c.text << '"';
            if (got) {
                EXPECT_EQ(*got, *c.value) << '"' << c.text << '"';
                // -0.0 equals 0.0 under ==, so only the sign bit tells "-0" from "0".
                EXPECT_EQ(std::signbit(*got), std::signbit(*c.value)) << '"' << c.text << '"';
            }
        }
    }
}

TEST(RealNumbers, InfinityAndNotANumberAreNumbers) {
    for (const auto& read : {text::wholeReal, text::wholeRealFromC}) {
        EXPECT_TRUE(std::isinf(*read("inf")));
        EXPECT_TRUE(std::isinf(*read("-Infinity")));
        EXPECT_TRUE(std::isnan(*read("nan")));
        // "inf" is a valid start here, but the "in" left over must make the whole text fail.
        EXPECT_FALSE(read("infin").has_value());
    }
}

struct WriteCase {
    double value;
    const char* text;
};

// The shortest text, fixed or scientific, as std::to_chars gives it.
const WriteCase kWriteCases[] = {
    {0.0, "0"},          {-0.0, "-0"},        {1.0, "1"},           {1280.0, "1280"},  {100000.0, "1e+05"},
    {0.1, "0.1"},        {0.001, "0.001"},    {0.0001, "1e-04"},  {1e-7, "1e-07"},   {123.456, "123.456"},
    {-41.5, "-41.5"},    {1e21, "1e+21"},     {123456.0, "123456"}, {0.3, "0.3"},     {2.0 / 3, "0.6666666666666666"},
    {5e-324, "5e-324"},  {1.7976931348623157e308, "1.7976931348623157e+308"},
};

TEST(RealNumbers, ShortestTextsAreWrittenAsTheStandardWriterDoes) {
    for (const WriteCase& c : kWriteCases) {
        EXPECT_EQ(text::shortestReal(c.value), c.text);
        EXPECT_EQ(text::shortestRealFromC(c.value), c.text);
    }
}

// Over many doubles of every magnitude, the C library's forms give the standard forms' texts,
// and every text reads back to its number.
TEST(RealNumbers, TheCLibraryFormsAgreeWithTheStandardOnesOverManyNumbers) {
    std::mt19937_64 random(20261226);
    for (int i = 0; i < 20000; ++i) {
        // Odd turns take any 64-bit pattern, which spreads over all exponents; even turns give
        // whole numbers below 100000. For example, i = 10 and a draw of 5000 give 5000 / 1024 =
        // 4.88, rounded to 5.
        const double value = i % 2 ? fromBits(random())
                                   : std::round(std::ldexp(static_cast<double>(random() % 100000), -(i % 12)));
        // Random patterns include infinities and NaNs; a NaN would fail the comparisons below even
        // when read back correctly, as it never equals itself.
        if (!std::isfinite(value)) continue;
        const std::string written = text::shortestRealFromC(value);
        ASSERT_EQ(written, text::shortestReal(value)) << bitsOf(value);
        ASSERT_EQ(text::wholeRealFromC(written), value) << written;
        ASSERT_EQ(text::wholeReal(written), value) << written;
    }
}

}  // namespace
