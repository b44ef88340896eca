#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Sprite;
}

namespace Havlora {

// The combo badge of the in-game interface: its image shows the picture of the current combo
// step.
class ComboCounter : public engine::Component {
public:
    // One picture per combo index, from 0 to GameDataManager's highest (at least four).
    std::vector<std::shared_ptr<const engine::Sprite>> Steps_;

    // Shows the picture of the current combo index; an index without a picture is
    // std::out_of_range.
    void Combo();
};

} // namespace Havlora
