/*
 * Checks a pool whose threads are added by Reserve and take jobs queued by Post. Latches and
 * promises force the interleavings, so the results don't depend on timing.
 */
#include "core/utils/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using TovixCore::WorkerPool;

TEST(WorkerPoolTest, RunsJobsOnTheThreadsItKeeps) {
    WorkerPool pool;
    EXPECT_EQ(pool.Threads(), 0u) << "no thread before one is asked for";
    // Without a thread a posted job might never run, so Post refuses it.
    EXPECT_THROW(pool.Post([] {}), std::logic_error);

    pool.Reserve(3);
    // Reserve sets a minimum: asking for fewer threads than exist keeps all three.
    pool.Reserve(2);
    EXPECT_EQ(pool.Threads(), 3u);
    // Three jobs that wait for each other can only finish on three threads at once.
    std::set<std::thread::id> ran;
    std::mutex ranMutex;
    for (int round = 0; round < 4; ++round) {
        std::latch together(3);
        std::vector<std::future<void>> done;
        for (int k = 0; k < 3; ++k) {
            auto job = std::make_shared<std::promise<void>>();
            done.push_back(job->get_future());
            // The job shares ownership of its promise, which outlives the loop pass that made it.
            // The latch is captured by reference, so the futures must be waited for before the
            // round ends.
            pool.Post([&, job] {
                together.arrive_and_wait();
                {
                    const std::lock_guard lock(ranMutex);
                    ran.insert(std::this_thread::get_id());
                }
                job->set_value();
            });
        }
        for (auto& f : done) {
            f.get();
        }
    }
    EXPECT_EQ(ran.size(), 3u) << "the same threads serve every round";
    EXPECT_FALSE(ran.contains(std::this_thread::get_id()));
    EXPECT_EQ(pool.Threads(), 3u);
}

TEST(WorkerPoolTest, ACallerRunsTheJobsNoThreadHasTaken) {
    // Made before the pool, so they outlive its threads.
    std::promise<void> started;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    WorkerPool pool;
    pool.Reserve(1);
    pool.Post([&] {
        started.set_value();
        released.wait();
    });
    started.get_future().wait(); // the one thread is busy from here on
    std::thread::id ranOn;
    pool.Post([&] { ranOn = std::this_thread::get_id(); });

    EXPECT_TRUE(pool.RunQueuedJob());
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // The blocked job has already been taken by its thread, so the queue is now empty.
    EXPECT_FALSE(pool.RunQueuedJob());
    // Must come before the pool is destroyed, which joins the thread still waiting here.
    release.set_value();
}

TEST(WorkerPoolTest, GoingAwayRunsTheJobsHandedOverThenJoins) {
    std::atomic<int> runs = 0;
    {
        // The inner scope destroys the pool before the count is read, so all 50 jobs have finished
        // by then.
        WorkerPool pool;
        pool.Reserve(2);
        for (int k = 0; k < 50; ++k) {
            pool.Post([&] { ++runs; });
        }
    }
    EXPECT_EQ(runs, 50);
}

} // namespace
