#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// One connected callback; resetting or destroying it disconnects it. Once reset, its callback is
// never called again, not even by a raise that was already walking its snapshot.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::shared_ptr<std::atomic<bool>> live, std::function<void()> disconnect)
        : live_(std::move(live)), disconnect_(std::move(disconnect)) {}
    ~Subscription() { Reset(); }

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : live_(std::move(other.live_)), disconnect_(std::exchange(other.disconnect_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            live_ = std::move(other.live_);
            disconnect_ = std::exchange(other.disconnect_, {});
        }
        return *this;
    }

    void Reset() {
        if (live_) {
            live_->store(false);
            live_.reset();
        }
        if (auto disconnect = std::exchange(disconnect_, {})) {
            disconnect();
        }
    }

    bool Connected() const { return live_ != nullptr; }

private:
    std::shared_ptr<std::atomic<bool>> live_;
    std::function<void()> disconnect_;
};

} // namespace engine
