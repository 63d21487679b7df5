// Pictures of the package checked as whole PNG files: the fixture's picture passes, and each
// kind of damage a copy or an editor can leave is named.
#include "content/png_check.h"

#include <gtest/gtest.h>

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

}  // namespace
