/*
 * Runs posted jobs, oldest first, on threads that sleep until the queue fills or the pool stops.
 * One mutex guards the queue and the stop flag, and no job runs while its taker holds it.
 */
#include "core/utils/WorkerPool.h"

#include <stdexcept>
#include <utility>

namespace TovixCore {

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Joined with the mutex released, as each worker needs it to wake and drain the queue.
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void WorkerPool::Reserve(std::size_t count) {
    const std::lock_guard lock(mutex_);
    // Only grows: with 3 threads, a count of 5 starts 2 more and a count of 2 starts none.
    while (threads_.size() < count) {
        threads_.emplace_back([this] { Work(); });
    }
}

void WorkerPool::Post(std::function<void()> job) {
    {
        const std::lock_guard lock(mutex_);
        if (threads_.empty()) {
            throw std::logic_error("a job posted to a worker pool without threads would never run");
        }
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool WorkerPool::RunQueuedJob() {
    std::function<void()> job;
    {
        const std::lock_guard lock(mutex_);
        if (jobs_.empty()) {
            return false;
        }
        job = std::move(jobs_.front());
        jobs_.pop_front();
    }
    // An exception from the job reaches this caller; on a worker thread it would end the program.
    job();
    return true;
}

std::size_t WorkerPool::Threads() const {
    const std::lock_guard lock(mutex_);
    return threads_.size();
}

void WorkerPool::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Tests the queue, not the flag, so jobs still queued at shutdown run first.
        if (jobs_.empty()) {
            return; // stopping, with nothing left to run
        }
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked so other threads can take jobs and this one can call Post without deadlocking.
        lock.unlock();
        job();
        lock.lock();
    }
}

} // namespace TovixCore
