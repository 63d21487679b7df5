// A file replaced whole: two processes writing one file through the platform at once, stopped
// at random moments, leave it a whole old or a whole new file at every read; a link planted
// where a temporary file may go is never written through; and a file set aside keeps the
// copies set aside before it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "scratch_name.h"
#include "platform/headless/headless_platform.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct ReplacedFile : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ::testing::scratchName("replaced_file");
    fs::path file = folder / "place.txt";
    HeadlessPlatform platform;

    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
};

// A text that says its own length, of a size that varies from write to write, as a learner's
// place does with their typed answers.
std::string sized(int writer, long count) {
    const std::string filler(static_cast<std::size_t>(200 + count % 3000), static_cast<char>('a' + writer));
    return "length " + std::to_string(filler.size()) + "\n" + filler + "\nend\n";
}

bool whole(const std::string& text) {
    constexpr std::string_view kLength = "length ";
    if (text.rfind(kLength, 0) != 0) return false;
    std::size_t length = 0;
    const char* number = text.data() + kLength.size();
    const auto [end, error] = std::from_chars(number, text.data() + text.size(), length);
    if (error != std::errc() || *end != '\n') return false;
    const std::size_t header = static_cast<std::size_t>(end - text.data()) + 1;
    return text.size() == header + length + 5 && text.compare(header + length, 5, "\nend\n") == 0;
}

// A child process that replaces the file as fast as it can until it is killed. (The web build
// has neither processes nor a limit on a file's size: the tests that need them are the
// desktop's.)
pid_t startWriter(const fs::path& file, int writer) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    HeadlessPlatform own;
    for (long count = 0;; ++count) own.writeFileAtomically(file, sized(writer, count));
}

void kill(pid_t child) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

TEST_F(ReplacedFile, TwoWritersAtOnceLeaveAWholeFileAtEveryReadAndWhereverTheyAreStoppedOnTheDesktop) {
    ASSERT_TRUE(platform.writeFileAtomically(file, sized(0, 0)));
    std::mt19937 random(20261226);
    int reads = 0, broken = 0, brokenAfterKill = 0;
    constexpr int kTrials = 60;
    for (int trial = 0; trial < kTrials; ++trial) {
        const pid_t first = startWriter(file, 1), second = startWriter(file, 2);
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        // The first trial reads for a while as both write; the others stop them at a random moment.
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::microseconds(trial == 0 ? 500000 : random() % 20000);
        while (std::chrono::steady_clock::now() < until) {
            ++reads;
            if (!whole(contents(file))) ++broken;
        }
        kill(first);
        kill(second);
        if (!whole(contents(file))) ++brokenAfterKill;
    }
    EXPECT_GT(reads, 1000);
    EXPECT_EQ(broken, 0) << "of " << reads << " reads while both wrote";
    EXPECT_EQ(brokenAfterKill, 0) << "of " << kTrials << " trials";
}

TEST_F(ReplacedFile, ALinkPlantedWhereATemporaryFileMayGoIsNeverWrittenThrough) {
    const fs::path victim = folder / "victim";
    std::ofstream(victim) << "mine";
    // The name every write once used, and the names this process's next writes would take.
    fs::create_symlink(victim, folder / "place.txt.writing");
    EXPECT_TRUE(platform.writeFileAtomically(file, "first\n"));
    EXPECT_EQ(contents(victim), "mine");
    EXPECT_EQ(contents(file), "first\n");
    for (int count = 0; count < 1000; ++count)
        fs::create_symlink(victim, folder / ("place.txt.writing." + std::to_string(::getpid()) + "." +
                                             std::to_string(count)));
    platform.writeFileAtomically(file, "second\n");
    EXPECT_EQ(contents(victim), "mine");
    EXPECT_TRUE(fs::is_symlink(folder / "place.txt.writing"));
    EXPECT_TRUE(fs::is_regular_file(file));
}

TEST_F(ReplacedFile, AFailedWriteLeavesTheFileAndNoTemporaryFileOnTheDesktop) {
    ASSERT_TRUE(platform.writeFileAtomically(file, "good\n"));
    // A file size limit of nothing stands for a full disk, even to the superuser.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit none = previous;
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
    const bool written = platform.writeFileAtomically(file, "new\n");
    ::setrlimit(RLIMIT_FSIZE, &previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(contents(file), "good\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// What writes stopped midway left: removed once their process has gone, kept while it runs.
TEST_F(ReplacedFile, TemporaryFilesLeftByAStoppedProcessAreRemovedOnTheDesktop) {
    const pid_t gone = startWriter(file, 1);
    for (int wait = 0; wait < 2000 && !fs::exists(file); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    kill(gone);
    const fs::path left = folder / ("place.txt.writing." + std::to_string(gone) + ".7");
    const fs::path running = folder / ("place.txt.writing." + std::to_string(::getpid()) + ".7");
    const fs::path old = folder / "place.txt.writing";
    const fs::path other = folder / "place.txt.writing-notes";
    for (const fs::path& path : {left, running, old, other}) std::ofstream(path) << "partial";
    platform.removeLeftWrites(file);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(other)) << "not a temporary file of the place";
    EXPECT_TRUE(whole(contents(file)));
    std::size_t temporaries = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        temporaries += entry.path().filename().string().rfind("place.txt.writing.", 0) == 0;
    EXPECT_EQ(temporaries, 1u) << "only the running process's";
}

TEST_F(ReplacedFile, EachFileSetAsideIsKeptBesideTheOnesBeforeItUpToFive) {
    for (int damaged = 1; damaged <= 7; ++damaged) {
        std::ofstream(file) << "damaged " << damaged;
        EXPECT_TRUE(platform.setAside(file));
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(contents(folder / "place.txt.damaged"), "damaged 1");
    for (int copy = 2; copy <= 4; ++copy)
        EXPECT_EQ(contents(folder / ("place.txt.damaged." + std::to_string(copy))), "damaged " + std::to_string(copy));
    EXPECT_EQ(contents(folder / "place.txt.damaged.5"), "damaged 7") << "the last copy is the newest";
    EXPECT_FALSE(fs::exists(folder / "place.txt.damaged.6"));
    EXPECT_FALSE(platform.setAside(file)) << "nothing to set aside";
}

}  // namespace
}  // namespace platform
