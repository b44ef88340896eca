#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace TovixCore {

// Threads kept between calls, so work that is cut into pieces does not pay for starting threads
// each time. Threads start only when a caller asks for them, and the pool joins them when it
// goes, once the jobs already handed over have run.
class WorkerPool {
public:
    WorkerPool() = default;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    // Starts threads until there are at least `count`.
    void Reserve(std::size_t count);
    // Hands `job` to the next free thread; Reserve at least one first. A job must not throw:
    // nobody would be there to catch it.
    void Post(std::function<void()> job);
    // Runs the oldest job no thread has taken yet on the calling thread, so a caller waiting on
    // its jobs helps instead of idling while the threads are slow to start; false when none is
    // left.
    bool RunQueuedJob();
    std::size_t Threads() const;

private:
    void Work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace TovixCore
