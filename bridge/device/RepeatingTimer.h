#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Havlora {

// Calls a tick every interval until stopped. Ticks may run on a thread of the timer's own.
class IRepeatingTimer {
public:
    using Tick = std::function<void()>;

    IRepeatingTimer() = default;
    IRepeatingTimer(const IRepeatingTimer&) = delete;
    IRepeatingTimer& operator=(const IRepeatingTimer&) = delete;
    virtual ~IRepeatingTimer() = default;

    // Starting a running timer is a mistake (std::logic_error).
    virtual void Start(std::chrono::milliseconds interval, Tick tick) = 0;
    // No tick begins after Stop. Called from outside a tick, it also waits for a running tick to
    // end; called from inside one, it lets that tick finish.
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
};

// Ticks on a worker thread, the first one interval after Start.
class ThreadRepeatingTimer : public IRepeatingTimer {
public:
    ThreadRepeatingTimer() = default;
    ~ThreadRepeatingTimer() override;

    void Start(std::chrono::milliseconds interval, Tick tick) override;
    void Stop() override;
    bool IsRunning() const override;

private:
    // Shared with the worker, so a timer let go from inside its own tick leaves the loop safe.
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        bool running = false;
        std::thread::id workerId; // the thread that runs the ticks
    };

    static void Run(std::shared_ptr<State> state, std::chrono::milliseconds interval, Tick tick);
    bool OnWorker() const;

    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::thread worker_;
};

} // namespace Havlora
