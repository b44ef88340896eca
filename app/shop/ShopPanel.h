#pragma once

#include "engine/Forward.h"

namespace Havlora {

class UIShopPhotoBooth;

// The shop and photo-booth screen of the home scene: the camera picture, the item window with
// its grid, tabs, filters and badges, the buy screen and the diamond count, built under the
// panel that shows and hides it.
class ShopPanel {
public:
    ShopPanel() = delete;

    static constexpr const char* ObjectName = "ShopPhotoBooth";

    // Builds the screen under `panel`, injected from the container; it wakes with the panel.
    static UIShopPhotoBooth& Build(engine::SceneObject& panel, const engine::Container& container);
};

} // namespace Havlora
