#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Base of the older tap-through tutorials: launched by the tutorial manager or by the tutorial
// before it in a chain, and says when it is over.
class Tutorial : public engine::Component {
public:
    engine::Sink<> OnTutorialEnd() { return engine::Sink<>(onTutorialEnd_); }
    // Raises OnTutorialEnd; nothing when nobody listens.
    void OnTutorialEndEvent();

    virtual void Launch() = 0;

private:
    engine::Event<> onTutorialEnd_;
};

} // namespace Havlora
