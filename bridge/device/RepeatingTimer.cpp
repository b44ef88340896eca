#include "bridge/device/RepeatingTimer.h"

#include <stdexcept>
#include <utility>

namespace Havlora {

ThreadRepeatingTimer::~ThreadRepeatingTimer() {
    Stop();
    if (worker_.joinable()) {
        // Let go from inside a tick: the loop ends on its own once that tick returns.
        worker_.detach();
    }
}

void ThreadRepeatingTimer::Start(std::chrono::milliseconds interval, Tick tick) {
    if (OnWorker()) {
        throw std::logic_error("a timer cannot be restarted from its own tick");
    }
    if (IsRunning()) {
        throw std::logic_error("the timer is already running");
    }
    if (worker_.joinable()) {
        // A run stopped from inside its own tick: its loop is over or about to be.
        worker_.join();
    }
    // The worker waits on this lock before its first tick, so worker_ and its id are set before
    // any tick can ask for them.
    std::lock_guard lock(state_->mutex);
    state_->running = true;
    worker_ = std::thread(&ThreadRepeatingTimer::Run, state_, interval, std::move(tick));
    state_->workerId = worker_.get_id();
}

void ThreadRepeatingTimer::Stop() {
    bool onWorker = false;
    {
        std::lock_guard lock(state_->mutex);
        state_->running = false;
        onWorker = state_->workerId == std::this_thread::get_id();
    }
    state_->wake.notify_all();
    if (!onWorker && worker_.joinable()) {
        worker_.join();
    }
}

bool ThreadRepeatingTimer::OnWorker() const {
    std::lock_guard lock(state_->mutex);
    return state_->workerId == std::this_thread::get_id();
}

bool ThreadRepeatingTimer::IsRunning() const {
    std::lock_guard lock(state_->mutex);
    return state_->running;
}

void ThreadRepeatingTimer::Run(std::shared_ptr<State> state, std::chrono::milliseconds interval, Tick tick) {
    auto next = std::chrono::steady_clock::now() + interval;
    while (true) {
        {
            std::unique_lock lock(state->mutex);
            if (state->wake.wait_until(lock, next, [&] { return !state->running; })) {
                return;
            }
        }
        tick();
        next += interval;
    }
}

} // namespace Havlora
