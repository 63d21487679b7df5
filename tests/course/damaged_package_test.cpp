// The real course package damaged file by file: cut short at points spread over each file,
// and sprinkled with noise. Every copy either is refused with problems that each name a file,
// or loads; one that loads is checked, and one the check passes runs its first five seconds.
// Nothing throws past the loader's own error, nothing crashes. The points are few enough for
// the sanitizer build; the fuzzer (scripts/fuzz) searches the same ground far more widely.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "content/load_package.h"
#include "course/course.h"
#include "course/package_check.h"
#include "platform/headless/headless_platform.h"

namespace course::testing {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Points spread over a file, so that every file costs the same few loads whatever its size.
constexpr int kCutsPerFile = 10;
constexpr int kNoiseRounds = 3;

class DamagedPackage {
public:
    DamagedPackage() {
        std::string pattern = (fs::path(::testing::TempDir()) / "damaged-course-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        folder_ = pattern;
        fs::copy(fs::path(COURSE_SOURCE_DIR) / "course", folder_, fs::copy_options::recursive);
    }
    ~DamagedPackage() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    const fs::path& folder() const { return folder_; }

    // Writes `text` as `file`, then loads, checks and runs the copy; "" when all went cleanly.
    std::string tryWith(const fs::path& file, const std::string& text) {
        std::ofstream(folder_ / file, std::ios::binary) << text;
        try {
            const content::Package package = content::loadPackage(folder_);
            if (!checkPackage(package).empty()) return "";
            platform::HeadlessPlatform platform;
            Course course(package, platform);
            course.launch();
            for (int tick = 0; tick < 120; ++tick) course.tick();
        } catch (const content::LoadError& error) {
            if (error.problems().empty()) return "a LoadError with no problem";
            for (const content::Problem& problem : error.problems())
                if (problem.where.file.empty()) return "a problem that names no file: " + problem.message;
        } catch (const std::exception& error) {
            return std::string("not a LoadError: ") + error.what();
        }
        return "";
    }

private:
    fs::path folder_;
};

TEST(DamagedPackage, EveryCutAndNoiseInEveryFileIsRefusedOrRunsCleanly) {
    DamagedPackage copy;
    const fs::path course = fs::path(COURSE_SOURCE_DIR) / "course";
    std::mt19937 random(7);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(course)) {
        if (!entry.is_regular_file()) continue;
        const fs::path file = fs::relative(entry.path(), course);
        const std::string extension = file.extension().string();
        if (extension != ".course" && extension != ".scene" && extension != ".tsv") continue;
        ++files;
        const std::string whole = contents(entry.path());
        for (int cut = 0; cut < kCutsPerFile; ++cut) {
            const std::size_t length = whole.size() * static_cast<std::size_t>(cut) / kCutsPerFile;
            ASSERT_EQ(copy.tryWith(file, whole.substr(0, length)), "") << file << " cut to " << length << " bytes";
        }
        for (int round = 0; round < kNoiseRounds; ++round) {
            std::string damaged = whole;
            for (int i = 0; i < 8; ++i) damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
            ASSERT_EQ(copy.tryWith(file, damaged), "") << file << " with noise, round " << round;
        }
        std::ofstream(copy.folder() / file, std::ios::binary) << whole;
    }
    EXPECT_GT(files, 10) << "the sweep found the package's files";
}

}  // namespace
}  // namespace course::testing
