#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Lets a button go ahead only once the storage permission is granted, asking for it otherwise.
class checkIfStorage : public engine::Component {
public:
    // Bound to the button's click.
    void OnClickWithStorage();

    engine::Event<> OnStorageOk;
};

} // namespace Havlora
