#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Subscription.h"

namespace engine {

// Identity of one subscription, so the same handler of the same object can be removed again.
struct CallbackKey {
    const void* owner = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    std::size_t serial = 0;

    friend bool operator==(const CallbackKey&, const CallbackKey&) = default;

    template <class T, class M>
    static CallbackKey Of(const T* object, M member) {
        static_assert(sizeof(M) <= sizeof(std::array<unsigned char, 2 * sizeof(void*)>));
        CallbackKey key;
        key.owner = object;
        std::memcpy(key.method.data(), &member, sizeof(M));
        key.serial = std::type_index(typeid(M)).hash_code();
        return key;
    }
};

// Multicast callback list raised in subscription order. Add and Remove replace the whole list
// with a compare-and-swap, so subscribing is safe from any thread while raising reads one snapshot.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // A free callback; the returned key removes it.
    CallbackKey Add(Callback callback) {
        CallbackKey key = FreeKey();
        Add(key, std::move(callback));
        return key;
    }

    // A callback that stays connected as long as the returned subscription. The subscription
    // may outlive the event.
    [[nodiscard]] Subscription Connect(Callback callback) { return Connect(FreeKey(), std::move(callback)); }

    template <class T>
    [[nodiscard]] Subscription Connect(T& object, void (T::*member)(Args...)) {
        T* target = &object;
        return Connect(CallbackKey::Of(target, member),
                       [target, member](Args... args) { (target->*member)(std::forward<Args>(args)...); });
    }

    void Add(const CallbackKey& key, Callback callback) { Add(key, std::move(callback), nullptr); }

    template <class T>
    void Add(T& object, void (T::*member)(Args...)) {
        T* target = &object;
        Add(CallbackKey::Of(target, member), [target, member](Args... args) { (target->*member)(args...); });
    }

    // Removes the most recent subscription with that key; a key never added does nothing.
    void Remove(const CallbackKey& key) { state_->Remove(key); }

    template <class T>
    void Remove(T& object, void (T::*member)(Args...)) {
        Remove(CallbackKey::Of(static_cast<T*>(&object), member));
    }

    // Removes every subscription of one object.
    void RemoveOwner(const void* owner) {
        Update(
            [&](List& list) { std::erase_if(list, [&](const Entry& e) { return e.key.owner == owner; }); });
    }

    void Clear() {
        Update([](List& list) { list.clear(); });
    }

    void Raise(Args... args) const {
        auto snapshot = state_->list.load();
        for (const auto& entry : *snapshot) {
            (*entry.callback)(args...);
        }
    }

    void operator()(Args... args) const { Raise(args...); }

    // Raises inside the engine's error boundary, one callback at a time: an error escaping one
    // goes to `onError` with its text, and the next callback still runs. Only the engine's own
    // frame and notifications raise this way.
    template <class OnError>
    void RaiseGuarded(const OnError& onError, Args... args) const {
        auto snapshot = state_->list.load();
        for (const auto& entry : *snapshot) {
            if (auto error = RunInsideBoundary([&] { (*entry.callback)(args...); })) {
                onError(*error);
            }
        }
    }

    std::size_t Count() const { return state_->list.load()->size(); }
    bool HasSubscribers() const { return Count() != 0; }

private:
    // Shared between the lists: a change copies the list, and copying a callback itself would
    // allocate once per subscriber.
    struct Entry {
        CallbackKey key;
        std::shared_ptr<const Callback> callback;
        // The subscription that owns the entry, none for a plain callback: one object's handler
        // connected twice shares its key, and each subscription must remove its own.
        const void* subscription = nullptr;
    };
    using List = std::vector<Entry>;

    // Shared with the subscriptions, so one that outlives the event disconnects from nothing.
    struct State {
        std::atomic<std::shared_ptr<const List>> list{std::make_shared<const List>()};
        std::atomic<std::size_t> nextSerial{0};

        template <class F>
        void Update(F&& change) {
            auto current = list.load();
            while (true) {
                auto next = std::make_shared<List>(*current);
                change(*next);
                std::shared_ptr<const List> replacement = std::move(next);
                if (list.compare_exchange_weak(current, replacement)) {
                    return;
                }
            }
        }

        void RemoveSubscription(const void* subscription) {
            Update([&](List& entries) {
                std::erase_if(entries, [&](const Entry& e) { return e.subscription == subscription; });
            });
        }

        void Remove(const CallbackKey& key) {
            Update([&](List& entries) {
                for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
                    if (it->key == key) {
                        entries.erase(std::next(it).base());
                        return;
                    }
                }
            });
        }
    };

    void Add(const CallbackKey& key, Callback callback, const void* subscription) {
        auto shared = std::make_shared<const Callback>(std::move(callback));
        // Copied, not moved: a lost compare-and-swap runs the change again.
        Update([&](List& list) { list.push_back(Entry{key, shared, subscription}); });
    }

    CallbackKey FreeKey() {
        CallbackKey key;
        key.serial = state_->nextSerial.fetch_add(1) + 1;
        key.owner = state_.get();
        return key;
    }

    Subscription Connect(const CallbackKey& key, Callback callback) {
        auto live = std::make_shared<std::atomic<bool>>(true);
        // The flag identifies the entry: the entry keeps it alive, so no other shares its address.
        const void* identity = live.get();
        Add(
            key,
            [live, callback = std::move(callback)](Args... args) {
                if (live->load()) {
                    callback(std::forward<Args>(args)...);
                }
            },
            identity);
        return Subscription(std::move(live), [weak = std::weak_ptr<State>(state_), identity] {
            if (auto state = weak.lock()) {
                state->RemoveSubscription(identity);
            }
        });
    }

    template <class F>
    void Update(F&& change) {
        state_->Update(std::forward<F>(change));
    }

    std::shared_ptr<State> state_;
};

// What an interface hands out in place of its event: subscribers can add and remove, never raise
// or clear.
template <class... Args>
class Sink {
public:
    using Callback = typename Event<Args...>::Callback;

    explicit Sink(Event<Args...>& event) : event_(&event) {}

    [[nodiscard]] Subscription Connect(Callback callback) { return event_->Connect(std::move(callback)); }
    template <class T>
    [[nodiscard]] Subscription Connect(T& object, void (T::*member)(Args...)) {
        return event_->Connect(object, member);
    }

    CallbackKey Add(Callback callback) { return event_->Add(std::move(callback)); }
    template <class T>
    void Add(T& object, void (T::*member)(Args...)) {
        event_->Add(object, member);
    }
    void Remove(const CallbackKey& key) { event_->Remove(key); }
    template <class T>
    void Remove(T& object, void (T::*member)(Args...)) {
        event_->Remove(object, member);
    }

private:
    Event<Args...>* event_; // a view: the event outlives it
};

} // namespace engine
