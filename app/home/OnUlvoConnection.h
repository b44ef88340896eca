#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Kept for the screens that still carry it: toothbrush-connection feedback is not given here.
class OnUlvoConnection : public engine::Component {
public:
    engine::Event<> UlvoConnection; // never raised

    void HandleConnection() {}
    void AskForScan() {}
};

} // namespace TovixApp
