#pragma once

#include "engine/scene/Component.h"

namespace Havlora {

// Writes the number of the world being played, counted from 1, in the text on its own object;
// 0 when that world is not in the list.
class UILevelIndicator : public engine::Component {
protected:
    void OnEnable() override;
};

} // namespace Havlora
