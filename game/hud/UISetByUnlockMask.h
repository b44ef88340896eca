#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace Havlora {

enum class ESpriteContainer : std::int32_t { Image = 0, SpriteRenderer = 1 };

// Shows the large picture of the mask won in this game on its own image or sprite renderer,
// and hides that picture when no mask was won.
class UISetByUnlockMask : public engine::Component {
public:
    ESpriteContainer ContainerType = ESpriteContainer::Image;

protected:
    void OnEnable() override;
};

} // namespace Havlora
