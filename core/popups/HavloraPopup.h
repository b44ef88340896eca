#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Havlora {

// A popup played by the animation state machine on its own object (triggers "Appear" and
// "Disappear") that tells its owner once it has finished disappearing.
class HavloraPopup : public engine::Component {
public:
    static constexpr const char* appearTrigger = "Appear";
    static constexpr const char* disappearTrigger = "Disappear";
    // The animation event of the popup's clips that ends the disappearing.
    static constexpr const char* disappearEventName = "OnDisappearEvent";

    HavloraPopup();

    // Without a state machine on the object the lookup error is logged and nothing else happens.
    void Appear();
    void Disappear();

    // Raised when the disappearing is over: the disappearing state was left, or a clip said so.
    void OnDisappearEvent();
    engine::Sink<> OnDisappear() { return engine::Sink<>(onDisappear_); }

    // True after Appear, false after Disappear; nothing reads it.
    bool Visible() const { return visible_; }

private:
    void SetTrigger(const char* trigger);

    engine::Event<> onDisappear_;
    bool visible_ = false;
};

} // namespace Havlora
