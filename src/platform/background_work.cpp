#include "platform/background_work.h"

#include <utility>

namespace platform {

namespace {

// A web page without shared memory has one thread: there the jobs run on the logic thread when
// their results are waited for or asked for, in the order they were posted, with the same
// results a worker would give.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasWorkerThread = false;
#else
constexpr bool kHasWorkerThread = true;
#endif

}  // namespace

BackgroundWork::~BackgroundWork() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void BackgroundWork::post(BackgroundJob job) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (kHasWorkerThread && !worker_.joinable()) worker_ = std::thread([this] { workLoop(); });
    }
    changed_.notify_all();
}

void BackgroundWork::workLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        BackgroundJob job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        lock.unlock();
        LogicNotice result = job();
        job = nullptr;  // what it holds is let go here, not on the logic thread later
        lock.lock();
        running_ = false;
        if (result) results_.push_back(std::move(result));
        changed_.notify_all();
        if (wake_ && !results_.empty()) {
            lock.unlock();
            wake_();
            lock.lock();
        }
    }
}

void BackgroundWork::runPostedHere() {
    while (true) {
        BackgroundJob job;
        {
            const std::lock_guard lock(mutex_);
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        LogicNotice result = job();
        job = nullptr;
        const std::lock_guard lock(mutex_);
        if (result) results_.push_back(std::move(result));
    }
}

std::size_t BackgroundWork::deliverFinished() {
    if (!kHasWorkerThread) runPostedHere();
    std::deque<LogicNotice> ready;
    {
        const std::lock_guard lock(mutex_);
        ready.swap(results_);
    }
    for (const LogicNotice& notice : ready) notice();
    return ready.size();
}

void BackgroundWork::waitForAll() {
    if (!kHasWorkerThread) runPostedHere();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

bool BackgroundWork::idle() {
    const std::lock_guard lock(mutex_);
    return jobs_.empty() && !running_ && results_.empty();
}

}  // namespace platform
