#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledSeconds, UnscaledSeconds, Until, EndOfFrame };
    Kind kind = Kind::None;
    double seconds = 0;
    std::function<bool()> condition;
};

// A routine: a C++20 coroutine driven by the engine's frames. It starts suspended and is
// resumed by the scheduler; co_await one of the waits below to give the frame back.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    RoutineWait& Wait() { return handle_.promise().wait; }
    // Runs until the next wait or the end; rethrows what the routine threw.
    void Resume();

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
} // namespace detail

// Resumes at the first frame whose scaled time is at least `seconds` later (never the same frame).
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {RoutineWait{RoutineWait::Kind::ScaledSeconds, seconds, {}}};
}
// The same in unscaled time.
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return {RoutineWait{RoutineWait::Kind::UnscaledSeconds, seconds, {}}};
}
// Resumes at the next frame.
inline detail::WaitAwaiter NextFrame() { return {RoutineWait{RoutineWait::Kind::NextFrame, 0, {}}}; }
// Resumes at the first frame where the condition holds, checked once a frame.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {RoutineWait{RoutineWait::Kind::Until, 0, std::move(condition)}};
}
// Resumes in this frame once its updates and other routines have run; awaited at that point
// (or outside a frame), at the end of the next frame.
inline detail::WaitAwaiter WaitForEndOfFrame() {
    return {RoutineWait{RoutineWait::Kind::EndOfFrame, 0, {}}};
}

} // namespace engine
