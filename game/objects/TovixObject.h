#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Base of the game's short-lived scene objects (projectiles, coins, score popups), which
// announce their own destruction so whoever spawned them can forget them.
class TovixObject : public engine::Component {
public:
    // Raised with this object when it is destroyed.
    engine::Sink<TovixObject&> OnDestroyObject() { return engine::Sink<TovixObject&>(onDestroyObject_); }

protected:
    // A derived class that overrides it runs this one too.
    void OnDestroy() override { onDestroyObject_.Raise(*this); }

private:
    engine::Event<TovixObject&> onDestroyObject_;
};

} // namespace Havlora
