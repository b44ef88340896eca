#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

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

    Event() : list_(std::make_shared<const List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // A free callback; the returned key removes it.
    CallbackKey Add(Callback callback) {
        CallbackKey key;
        key.serial = nextSerial_.fetch_add(1) + 1;
        key.owner = this;
        Add(key, std::move(callback));
        return key;
    }

    void Add(const CallbackKey& key, Callback callback) {
        // Copied, not moved: a lost compare-and-swap runs the change again.
        Update([&](List& list) { list.push_back(Entry{key, callback}); });
    }

    template <class T>
    void Add(T& object, void (T::*member)(Args...)) {
        T* target = &object;
        Add(CallbackKey::Of(target, member), [target, member](Args... args) { (target->*member)(args...); });
    }

    // Removes the most recent subscription with that key; a key never added does nothing.
    void Remove(const CallbackKey& key) {
        Update([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (it->key == key) {
                    list.erase(std::next(it).base());
                    return;
                }
            }
        });
    }

    template <class T>
    void Remove(T& object, void (T::*member)(Args...)) {
        Remove(CallbackKey::Of(static_cast<T*>(&object), member));
    }

    // Removes every subscription of one object.
    void RemoveOwner(const void* owner) {
        Update([&](List& list) { std::erase_if(list, [&](const Entry& e) { return e.key.owner == owner; }); });
    }

    void Clear() {
        Update([](List& list) { list.clear(); });
    }

    void Raise(Args... args) const {
        auto snapshot = list_.load();
        for (const auto& entry : *snapshot) {
            entry.callback(args...);
        }
    }

    void operator()(Args... args) const { Raise(args...); }

    std::size_t Count() const { return list_.load()->size(); }
    bool HasSubscribers() const { return Count() != 0; }

private:
    struct Entry {
        CallbackKey key;
        Callback callback;
    };
    using List = std::vector<Entry>;

    template <class F>
    void Update(F&& change) {
        auto current = list_.load();
        while (true) {
            auto next = std::make_shared<List>(*current);
            change(*next);
            std::shared_ptr<const List> replacement = std::move(next);
            if (list_.compare_exchange_weak(current, replacement)) {
                return;
            }
        }
    }

    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<std::size_t> nextSerial_{0};
};

} // namespace engine
