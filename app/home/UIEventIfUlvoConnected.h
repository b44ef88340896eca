#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Kept for the screens that bind it: the toothbrush connection is not tested here.
class UIEventIfUlvoConnected : public engine::Component {
public:
    // Bound; does nothing.
    void Check();

    engine::Event<> IfUlvoIsAlreadyConnect; // never raised
};

} // namespace TovixApp
