// The stream's bytes as the page reads them: what is written reads back exactly, and bytes
// that are not a whole stream are refused rather than half read.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "render/canvas/command_stream.h"
#include "render/canvas/stream_listing.h"

namespace render::canvas {
namespace {

CommandStream sample() {
    CommandStream stream;
    stream.add(Op::Target);
    for (const double n : {1.0, 2400.0, 1080.0}) stream.add(n);
    stream.add(Op::FillText);
    stream.add(stream.string("bold 20px \"DejaVu Sans\""));
    stream.add(stream.string("Caf\xc3\xa9 \"quoted\""));
    stream.add(0.1 + 0.2);  // not a short decimal: the bits themselves must survive
    stream.add(-1e-300);
    stream.add(stream.string(""));
    stream.add(std::numeric_limits<double>::max());
    return stream;
}

TEST(CanvasStream, BytesReadBackAsTheSameNumbersAndStrings) {
    const CommandStream written = sample();
    const std::optional<CommandStream> read = decode(encode(written));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->strings, written.strings);
    ASSERT_EQ(read->numbers.size(), written.numbers.size());
    for (std::size_t i = 0; i < written.numbers.size(); ++i)
        EXPECT_EQ(std::memcmp(&read->numbers[i], &written.numbers[i], sizeof(double)), 0) << "number " << i;
}

TEST(CanvasStream, AStringUsedAgainKeepsItsIndex) {
    CommandStream stream;
    const double first = stream.string("Hello");
    stream.string("world");
    EXPECT_EQ(stream.string("Hello"), first);
    EXPECT_EQ(stream.strings.size(), 2u);
}

TEST(CanvasStream, BytesThatAreNotAWholeStreamAreRefused) {
    const std::string good = encode(sample());
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"another tag", "CVS2" + good.substr(4)},
        {"cut inside the strings", good.substr(0, 20)},
        {"cut inside the numbers", good.substr(0, good.size() - 3)},
        {"bytes left over", good + "x"},
    };
    for (const Case& c : cases) EXPECT_FALSE(decode(c.bytes)) << c.what;
}

TEST(CanvasStream, ItsListingRefusesAnOperationItCannotRead) {
    struct Case {
        const char* what;
        std::vector<double> numbers;
    };
    const Case cases[] = {
        {"an unknown opcode", {99}},
        {"a fraction of an opcode", {7.5}},
        {"an operand missing", {double(Op::MoveTo), 1}},
        {"a string that is not in the table", {double(Op::FillText), 0, 5, 1, 1}},
        {"more gradient stops than numbers", {double(Op::Linear), 0, 0, 1, 1, 1e9}},
    };
    for (const Case& c : cases) {
        CommandStream stream;
        stream.string("font");
        stream.numbers = c.numbers;
        EXPECT_THROW(listing(stream), MalformedStream) << c.what;
    }
}

}  // namespace
}  // namespace render::canvas
