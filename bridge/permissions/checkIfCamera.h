#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Lets a button go ahead only once the camera permission is granted, asking for it otherwise.
class checkIfCamera : public engine::Component {
public:
    // Bound to the button's click.
    void OnClickWithCamera();

    engine::Event<> OnCameraOk;
};

} // namespace Havlora
