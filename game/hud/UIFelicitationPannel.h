#pragma once

#include "engine/scene/Component.h"

namespace Havlora {

// The congratulations panel: shown only when this game won a mask. Without one it hands the
// special reward's outcome to the reward events on its object.
class UIFelicitationPannel : public engine::Component {
public:
    // Bound to the game's end in the scene.
    void OnGameEnd();
};

} // namespace Havlora
