#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Lets a brushing start; nothing stands in its way yet.
class CheckIfCanBrush : public engine::Component {
public:
    // Bound; always raises OnCanBrush.
    void checkIfCanBrushTooth();

    engine::Event<> OnCanBrush;
    engine::Event<> OnCannotBrush; // never raised
};

} // namespace TovixApp
