/*
 * Swaps the sprite of the Image on its own object; the fields are read at each call, so changing
 * one takes effect at the next Lock or Unlock.
 */
#include "app/map/UIIslandConfig.h"

#include "core/utils/GameObjectExtensions.h"
#include "engine/ui/Image.h"

namespace TovixApp {

void UIIslandConfig::Lock() {
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Image>(
        *this, [this](engine::Image& image) { image.sprite = IslandLockSprite; });
}

void UIIslandConfig::Unlock() {
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Image>(
        *this, [this](engine::Image& image) { image.sprite = IslandSprite; });
}

} // namespace TovixApp
