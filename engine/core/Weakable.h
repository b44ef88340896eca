#pragma once

#include <memory>
#include <type_traits>

namespace engine {

template <class T>
class WeakRef;

// Base of an object that is not shared but can go before those who look at it: they keep a
// WeakRef, which reads as null once the object is destroyed. Main thread only.
template <class T>
class Weakable {
public:
    WeakRef<T> MakeWeakRef() { return WeakRef<T>(static_cast<T&>(*this), link_); }

protected:
    Weakable() = default;
    // A copy is another object: it gets its own link.
    Weakable(const Weakable&) {}
    Weakable& operator=(const Weakable&) { return *this; }
    ~Weakable() = default;

private:
    std::shared_ptr<const bool> link_ = std::make_shared<const bool>(true);
};

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    template <class U>
    requires std::is_convertible_v<U*, T*>
    WeakRef(const WeakRef<U>& other) : object_(other.object_), link_(other.link_) {}

    T* Get() const { return link_.expired() ? nullptr : object_; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }
    void Reset() { *this = WeakRef(); }

    // The same object, even after it is gone.
    friend bool operator==(const WeakRef& a, const WeakRef& b) {
        return a.object_ == b.object_ && !a.link_.owner_before(b.link_) && !b.link_.owner_before(a.link_);
    }

private:
    template <class>
    friend class Weakable;
    template <class>
    friend class WeakRef;

    WeakRef(T& object, const std::shared_ptr<const bool>& link) : object_(&object), link_(link) {}

    T* object_ = nullptr; // not owned
    std::weak_ptr<const bool> link_;
};

} // namespace engine
