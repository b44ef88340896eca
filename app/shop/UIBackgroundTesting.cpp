/*
 * Shows one sprite of a list on the image of its own object, starting at the first on enabling and
 * wrapping round after the last.
 */
#include "app/shop/UIBackgroundTesting.h"

#include "core/utils/GameObjectExtensions.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Havlora {

void UIBackgroundTesting::OnEnable() {
    index = 0;
    Show();
}

void UIBackgroundTesting::NextBaground() {
    const int count = static_cast<int>(backgrounds.size());
    // An empty list gives count - 1 = -1, so index stays 0.
    index = index < count - 1 ? index + 1 : 0;
    Show();
}

void UIBackgroundTesting::Show() {
    if (backgrounds.empty()) {
        return;
    }
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Image>(
        *this, [this](engine::Image& image) { image.sprite = backgrounds[static_cast<std::size_t>(index)]; });
}

} // namespace Havlora
