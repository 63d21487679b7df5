// The kept inputs of both fuzzers, replayed through their harnesses: each once found a fault
// or widened what the fuzzer reaches, and must end cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/harnesses.h"

namespace {

namespace fs = std::filesystem;

template <class Harness>
void replay(const char* corpus, Harness harness) {
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(COURSE_SOURCE_DIR) / "tests/fuzz/corpus" / corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(harness(bytes.data(), bytes.size()), "") << entry.path().filename();
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "the corpus " << corpus << " is empty";
}

TEST(FuzzCorpus, EveryKeptPackageLoadsAndRunsOrFailsCleanly) { replay("package", fuzz::packageInput); }

TEST(FuzzCorpus, EveryKeptScriptRunsOrStopsCleanly) { replay("commands", fuzz::commandsInput); }

}  // namespace
