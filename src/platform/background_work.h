// Work the course hands off the logic thread (judging a spoken take), one job after another on
// a single worker thread, and the hand-back of each job's result to the logic thread. The
// worker starts with the first job, so a course that never hands work off never starts it.
// The host calls deliverFinished() on the logic thread (the window once a pass, woken by
// `wake`; the simulator at its defined points, after waitForAll()). Where the build has no
// threads (a web page without shared memory) the jobs run on the logic thread instead, when
// their results are waited for or delivered.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// The result of a job: what to do with it on the logic thread.
using LogicNotice = std::function<void()>;
// A job: runs on the worker thread; what it returns runs later on the logic thread.
using BackgroundJob = std::function<LogicNotice()>;

class BackgroundWork {
public:
    BackgroundWork() = default;
    // Waits for the running job, drops those not started and every result not delivered.
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Called on the worker thread after each result is queued, so that a host waiting for
    // events wakes up; it must be safe from any thread.
    void setWake(std::function<void()> wake) { wake_ = std::move(wake); }

    void post(BackgroundJob job);
    // Runs the results finished so far, oldest first, on the calling thread; returns how many.
    std::size_t deliverFinished();
    // Blocks until every job posted so far has finished (its result waits to be delivered).
    void waitForAll();
    bool idle();

private:
    void workLoop();
    // Without a worker thread: runs every posted job on the calling thread, queueing results.
    void runPostedHere();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<BackgroundJob> jobs_;
    std::deque<LogicNotice> results_;
    bool running_ = false;  // a job is being worked on
    bool stopping_ = false;
    std::function<void()> wake_;
    std::thread worker_;
};

}  // namespace platform
