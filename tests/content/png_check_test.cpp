// Pictures of the package checked as whole PNG files: the fixture's picture passes, and each
// kind of damage a copy or an editor can leave is named.
#include "content/png_check.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <fstream>
#include <iterator>

#include "temp_package.h"

namespace {

using content_test::fixture;
using content_test::TempFolder;

std::string picture() {
    std::ifstream in(fixture("minimal") / "pictures/map.png", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PngCheck, NamesEachKindOfDamage) {
    const std::string whole = picture();
    ASSERT_GT(whole.size(), 60u);
    std::string flipped = whole;
    flipped[45] = static_cast<char>(flipped[45] ^ 0x40);  // a byte of the picture data
    std::string huge = whole;
    huge[16] = '\x01';  // the width's high byte, with the header's checksum left as it was
    struct Case {
        const char* name;
        std::string bytes;
        std::string problem;
    };
    const Case cases[] = {
        {"whole", whole, ""},
        {"not a PNG", "GIF89a and more bytes", "it is not a PNG picture (its first bytes are not a PNG signature)"},
        {"cut inside the data", whole.substr(0, 50), "it is cut short inside a chunk at byte 33"},
        {"cut before the end chunk", whole.substr(0, whole.size() - 12), "it is cut short: it has no end chunk"},
        {"a damaged byte", flipped, "its chunk IDAT at byte 33 is damaged (the checksum does not match)"},
        {"a header damaged too", huge, "its chunk IHDR at byte 8 is damaged (the checksum does not match)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TempFolder folder;
        folder.write("p.png", k.bytes);
        EXPECT_EQ(content::pngProblem(folder.path() / "p.png"), k.problem);
    }
}

// A PNG written here from its rows (each a filter byte and the row's bytes, as stored), with
// every chunk's checksum right, so that only what the rows hold is wrong.
std::string chunk(const std::string& type, const std::string& data) {
    std::string out;
    const auto word = [&out](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
    };
    word(static_cast<std::uint32_t>(data.size()));
    const std::string typed = type + data;
    out += typed;
    word(static_cast<std::uint32_t>(
        ::crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
    return out;
}

std::string deflated(const std::string& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    out.resize(size);
    return out;
}

// A grey picture of 8 bits a pixel; `idat` is the image data as stored.
std::string png(std::uint32_t width, std::uint32_t height, bool interlaced, const std::string& idat) {
    std::string header;
    for (const std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>((v >> shift) & 0xFF);
    header += std::string("\x08\x00\x00\x00", 4) + (interlaced ? '\x01' : '\x00');
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", idat) + chunk("IEND", "");
}

// Rows of `width` grey bytes, each after filter type `filter`.
std::string rows(std::uint32_t width, std::uint32_t count, char filter = 0) {
    std::string raw;
    for (std::uint32_t row = 0; row < count; ++row) raw += filter + std::string(width, static_cast<char>(row * 20));
    return raw;
}

TEST(PngCheck, DecodesTheImageDataWholeBehindWholeChunks) {
    // An interlaced 5 x 3 picture stores the rows of six of its seven passes: 1 x 1, 1 x 1,
    // (pass 3 starts at row 4, past the last), 1 x 1, 3 x 1, 2 x 2 and 5 x 1 pixels.
    const std::string interlaced = rows(1, 1) + rows(1, 1) + rows(1, 1) + rows(3, 1) + rows(2, 2) + rows(5, 1);
    std::string badFilter = rows(4, 3);
    badFilter[5] = '\x07';  // the second row's filter byte
    struct Case {
        const char* name;
        std::string bytes;
        std::string problem;
    };
    const Case cases[] = {
        {"whole", png(4, 3, false, deflated(rows(4, 3))), ""},
        {"whole, interlaced", png(5, 3, true, deflated(interlaced)), ""},
        {"a row short", png(4, 3, false, deflated(rows(4, 2))),
         "its picture data is cut short (it gives fewer rows than its 4 x 3 pixels need)"},
        {"the stream cut", png(4, 3, false, deflated(rows(4, 3)).substr(0, 8)),
         "its picture data is cut short (it gives fewer rows than its 4 x 3 pixels need)"},
        {"a row too many", png(4, 3, false, deflated(rows(4, 4))), "it holds more picture data than its 3 rows"},
        {"a filter type PNG lacks", png(4, 3, false, deflated(badFilter)),
         "its picture data is damaged: row 2 has filter type 7 (PNG has 0 to 4)"},
        {"not a compressed stream", png(4, 3, false, std::string(40, '\x55')),
         "its picture data is damaged (it does not inflate: incorrect header check)"},
        {"interlaced, a pass short", png(5, 3, true, deflated(interlaced.substr(0, interlaced.size() - 6))),
         "its picture data is cut short (it gives fewer rows than its 5 x 3 pixels need)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TempFolder folder;
        folder.write("p.png", k.bytes);
        EXPECT_EQ(content::pngProblem(folder.path() / "p.png"), k.problem);
    }
}

}  // namespace
