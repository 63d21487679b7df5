// Damaged input: every truncation of the minimal package's files, and bytes of noise, load
// cleanly or fail with a LoadError whose every problem names a file; nothing else escapes.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "temp_package.h"

namespace {

namespace fs = std::filesystem;
using content_test::fixture;
using content_test::TempFolder;

// Reads in binary mode so that line breaks stay as they are and the string's size is the file's
// size in bytes, which the truncation steps rely on. A file that cannot be opened gives an empty
// string.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Loads the copy with `file` replaced by `text`; returns whether it loaded.
bool loadsWith(const TempFolder& copy, const std::string& file, const std::string& text, std::string& failure) {
    // The damaged text stays in the copy after the call, so a caller that goes on to another file
    // must write the whole one back first.
    copy.write(file, text);
    try {
        content::loadPackage(copy.path());
        // A clean result leaves `failure` untouched, so callers pass in an empty string and test
        // that it is still empty.
        return true;
    } catch (const content::LoadError& error) {
        // A refusal counts as clean only if it has at least one problem and each problem names a
        // file. If several name none, the last one is kept in `failure`.
        if (error.problems().empty()) failure = "a LoadError with no problem";
        for (const content::Problem& problem : error.problems()) {
            if (problem.where.file.empty()) failure = "a problem that names no file: " + problem.message;
        }
    } catch (const std::exception& error) {
        failure = std::string("not a LoadError: ") + error.what();
    }
    return false;
}

class DamagedInput : public testing::Test {
protected:
    // Works on a copy of the fixture, so the damage never reaches the files that other tests load.
    void SetUp() override { fs::copy(fixture("minimal"), copy_.path(), fs::copy_options::recursive); }
    TempFolder copy_;
};

TEST_F(DamagedInput, EveryTruncationLoadsOrFailsCleanly) {
    struct Case {
        const char* file;
        std::size_t step;  // every byte of the scene; a sample of the others
    };
    for (const Case& c : {Case{"scene/root.scene", 1}, Case{"package.course", 5}, Case{"tables/cues.tsv", 1}}) {
        const char* file = c.file;
        std::string whole = contents(fixture("minimal") / file);
        ASSERT_FALSE(whole.empty()) << file;
        int loaded = 0;
        // Includes length 0, the empty file. A step of 5 over 12 bytes would try 0, 5 and 10, so
        // the whole file is not sure to be among the lengths.
        for (std::size_t length = 0; length <= whole.size(); length += c.step) {
            std::string failure;
            if (loadsWith(copy_, file, whole.substr(0, length), failure)) ++loaded;
            ASSERT_EQ(failure, "") << file << " cut to " << length << " bytes";
        }
        std::string failure;
        // Shows that the undamaged text still loads and also puts it back, so the next file's
        // truncations are tried in an otherwise whole package.
        EXPECT_TRUE(loadsWith(copy_, file, whole, failure)) << file << " whole";
        // The loop makes size / step + 1 rounds, so this asks for at least two refusals. With 12
        // bytes and a step of 5 there are 3 rounds, and at most 1 may load.
        EXPECT_LT(loaded, int(whole.size() / c.step)) << file << ": some truncation must be refused";
    }
}

TEST_F(DamagedInput, NoiseInASceneFileFailsCleanly) {
    // The fixed seed gives the same sequence on each run, so a failing round number can be
    // reproduced.
    std::mt19937 random(20240601);
    std::string whole = contents(fixture("minimal/scene/parts.scene"));
    for (int round = 0; round < 100; ++round) {
        // Starts again from the whole text, so damage does not pile up over the rounds.
        std::string damaged = whole;
        // Overwrites up to 8 bytes: a position can be drawn twice, and a drawn byte can equal the
        // old one. The length does not change.
        for (int i = 0; i < 8; ++i) damaged[random() % damaged.size()] = char(random() % 256);
        std::string failure;
        // The return value is ignored because some noise, such as a changed byte in a comment, may
        // still load. Only an unclean failure matters.
        loadsWith(copy_, "scene/parts.scene", damaged, failure);
        ASSERT_EQ(failure, "") << "round " << round;
    }
}

}  // namespace
