#include "platform/background_work.h"

#include <utility>

namespace platform {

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
        if (!worker_.joinable()) worker_ = std::thread([this] { workLoop(); });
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

std::size_t BackgroundWork::deliverFinished() {
    std::deque<LogicNotice> ready;
    {
        const std::lock_guard lock(mutex_);
        ready.swap(results_);
    }
    for (const LogicNotice& notice : ready) notice();
    return ready.size();
}

void BackgroundWork::waitForAll() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

bool BackgroundWork::idle() {
    const std::lock_guard lock(mutex_);
    return jobs_.empty() && !running_ && results_.empty();
}

}  // namespace platform
