#pragma once

#include <array>
#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "game/objectives/StateInfo.h"

namespace Havlora {

namespace detail {

// nullptr, or a handler member of O (or of one of its bases) taking the state's info.
template <class O, class M, class T>
struct IsStateMember : std::is_same<M, std::nullptr_t> {};
template <class O, class B, class T>
struct IsStateMember<O, void (B::*)(const T&), T> : std::is_base_of<B, O> {};

} // namespace detail

// Begin, Loop and End notifications of one objective state. Several states may share one info
// object, so its Time counts from the owner's last state change.
template <class T = StateInfo>
requires std::derived_from<T, StateInfo> && std::default_initializable<T>
class TovixState {
public:
    using Notify = engine::Event<const T&>;
    using Callback = std::function<void(const T&)>;
    template <class O, class M>
    static constexpr bool MemberOf = detail::IsStateMember<O, M, T>::value;

    // One subscriber: a callback with the key that removes it. A default one, or one made from
    // a null member, is absent and skipped by AddSuscriber and RemoveSuscriber.
    class Handler {
    public:
        Handler() = default;
        Handler(std::nullptr_t) {}
        Handler(engine::CallbackKey key, Callback callback)
            : key_(key), callback_(std::move(callback)), present_(true) {}
        // Keyed by object and member, so making it again later removes the earlier one. The
        // member may belong to a base of the owner (a virtual one calls the override).
        template <class O, class B>
        Handler(O& owner, void (B::*member)(const T&)) requires std::derived_from<O, B> {
            if (member == nullptr) {
                return;
            }
            B* target = &owner;
            key_ = engine::CallbackKey::Of(target, member);
            callback_ = [target, member](const T& info) { (target->*member)(info); };
            present_ = true;
        }

        explicit operator bool() const { return present_; }
        const engine::CallbackKey& Key() const { return key_; }
        const Callback& Function() const { return callback_; }

    private:
        engine::CallbackKey key_;
        Callback callback_;
        bool present_ = false;
    };

    TovixState() : info_(std::make_shared<T>()) {}
    explicit TovixState(std::shared_ptr<T> info) : info_(std::move(info)) {
        if (!info_) {
            throw std::invalid_argument("TovixState needs an info object");
        }
    }
    TovixState(const TovixState&) = delete;
    TovixState& operator=(const TovixState&) = delete;

    Notify BeginNotify;
    Notify LoopNotify;
    Notify EndNotify;

    T& Info() { return *info_; }
    const T& Info() const { return *info_; }
    const std::shared_ptr<T>& SharedInfo() const { return info_; }

    void AddSuscriber(const Handler& begin, const Handler& loop, const Handler& end) {
        AddTo(BeginNotify, begin);
        AddTo(LoopNotify, loop);
        AddTo(EndNotify, end);
    }

    // Members of the owner (or of a base of it), nullptr for an absent one.
    template <class O, class M1, class M2, class M3>
    requires MemberOf<O, M1> && MemberOf<O, M2> && MemberOf<O, M3>
    void AddSuscriber(O& owner, M1 begin, M2 loop, M3 end) {
        AddSuscriber(MakeHandler(owner, begin), MakeHandler(owner, loop), MakeHandler(owner, end));
    }

    void RemoveSuscriber(const Handler& begin, const Handler& loop, const Handler& end) {
        RemoveFrom(BeginNotify, begin);
        RemoveFrom(LoopNotify, loop);
        RemoveFrom(EndNotify, end);
    }

    template <class O, class M1, class M2, class M3>
    requires MemberOf<O, M1> && MemberOf<O, M2> && MemberOf<O, M3>
    void RemoveSuscriber(O& owner, M1 begin, M2 loop, M3 end) {
        RemoveSuscriber(MakeHandler(owner, begin), MakeHandler(owner, loop), MakeHandler(owner, end));
    }

    // Begin, Loop and End handlers, each connected as long as its subscription (an absent one
    // gets an empty subscription). Resetting one silences it at once, even for the rest of a
    // notification already running.
    using Subscriptions = std::array<engine::Subscription, 3>;
    [[nodiscard]] Subscriptions Connect(const Handler& begin, const Handler& loop, const Handler& end) {
        return {ConnectTo(BeginNotify, begin), ConnectTo(LoopNotify, loop), ConnectTo(EndNotify, end)};
    }

    template <class O, class M1, class M2, class M3>
    requires MemberOf<O, M1> && MemberOf<O, M2> && MemberOf<O, M3>
    [[nodiscard]] Subscriptions Connect(O& owner, M1 begin, M2 loop, M3 end) {
        return Connect(MakeHandler(owner, begin), MakeHandler(owner, loop), MakeHandler(owner, end));
    }

    void Revoke() {
        BeginNotify.Clear();
        LoopNotify.Clear();
        EndNotify.Clear();
    }

    void Begin() { BeginNotify.Raise(*info_); }

    // The timers include this frame before anyone is told.
    void Loop(float deltaTime) {
        info_->Time += deltaTime;
        info_->AccumulateTime += deltaTime;
        LoopNotify.Raise(*info_);
    }
    // Uses the frame's scaled time (engine.GetTime()).
    void Loop(const engine::Time& time) { Loop(time.deltaTime); }

    // End handlers still see the time spent in the state; it is cleared after them.
    void End() {
        EndNotify.Raise(*info_);
        info_->Time = 0;
    }

    void Pause() {}

    bool IsActive() const { return info_->Time > 0; }

private:
    template <class O>
    static Handler MakeHandler(O&, std::nullptr_t) {
        return {};
    }
    template <class O, class B>
    static Handler MakeHandler(O& owner, void (B::*member)(const T&)) {
        return Handler(owner, member);
    }

    static void AddTo(Notify& notify, const Handler& handler) {
        if (handler && handler.Function()) {
            notify.Add(handler.Key(), handler.Function());
        }
    }
    static engine::Subscription ConnectTo(Notify& notify, const Handler& handler) {
        if (handler && handler.Function()) {
            return notify.Connect(handler.Function());
        }
        return {};
    }
    static void RemoveFrom(Notify& notify, const Handler& handler) {
        if (handler) {
            notify.Remove(handler.Key());
        }
    }

    std::shared_ptr<T> info_;
};

} // namespace Havlora
