// Work off the logic thread: jobs run one at a time, in order, away from the thread that
// posts them; their results run only where and when the host hands them over.
#include "platform/background_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace platform {
namespace {

// A build without threads (the web's) runs the jobs on the logic thread instead.
TEST(BackgroundWork, JobsRunInOrderOffThePostingThreadAndResultsOnlyWhenHandedOverOnTheDesktop) {
    BackgroundWork work;
    const std::thread::id logic = std::this_thread::get_id();
    std::vector<int> ran, delivered;
    std::vector<std::thread::id> jobThreads;
    std::atomic<int> wakes = 0;
    work.setWake([&wakes] { ++wakes; });
    for (int i = 0; i < 5; ++i)
        work.post([&, i]() -> LogicNotice {
            ran.push_back(i);  // one job at a time: no other job touches it meanwhile
            jobThreads.push_back(std::this_thread::get_id());
            return [&delivered, &logic, i] {
                EXPECT_EQ(std::this_thread::get_id(), logic);
                delivered.push_back(i);
            };
        });
    work.waitForAll();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    for (const std::thread::id id : jobThreads) EXPECT_NE(id, logic);
    EXPECT_TRUE(delivered.empty()) << "no result runs before the host hands it over";
    EXPECT_FALSE(work.idle());
    EXPECT_GE(wakes.load(), 1);
    EXPECT_EQ(work.deliverFinished(), 5u);
    EXPECT_EQ(delivered, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(work.idle());
    EXPECT_EQ(work.deliverFinished(), 0u);
}

TEST(BackgroundWork, AJobWithNothingToSayGivesNoResultAndEndingDropsWhatIsUndelivered) {
    bool resultRan = false;
    {
        BackgroundWork work;
        work.post([]() -> LogicNotice { return nullptr; });
        work.waitForAll();
        EXPECT_EQ(work.deliverFinished(), 0u);
        work.post([&resultRan]() -> LogicNotice { return [&resultRan] { resultRan = true; }; });
        work.waitForAll();
    }
    EXPECT_FALSE(resultRan) << "a result never handed over is dropped with the work, not run";
}

TEST(BackgroundWork, TheHeadlessPlatformHandsResultsOverWhenAskedAndLogsEachJob) {
    HeadlessPlatform platform;
    std::atomic<bool> jobRan = false;
    bool resultRan = false;
    platform.runInBackground([&]() -> LogicNotice {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        jobRan = true;
        return [&resultRan] { resultRan = true; };
    });
    EXPECT_FALSE(resultRan);
    EXPECT_EQ(platform.finishBackgroundWork(), 1u) << "waits for the job however slow it is";
    EXPECT_TRUE(jobRan);
    EXPECT_TRUE(resultRan);
    EXPECT_EQ(platform.takeCalls(), (std::vector<std::string>{"{\"call\":\"background\"}"}));
}

}  // namespace
}  // namespace platform
