/*
 * On each enable, builds a sprite from the won mask's large picture and gives it to the component
 * that ContainerType selects.
 */
#include "game/hud/UISetByUnlockMask.h"

#include <memory>

#include "core/utils/GameObjectExtensions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/session/GameDataManager.h"

namespace Havlora {

void UISetByUnlockMask::OnEnable() {
    using TovixCore::GameObjectExtensions;
    const GameDataManager* data = GameDataManager::Instance();
    // Missing per-game data is treated like a game without a mask.
    const GameDataManager::MaskPtr mask = data != nullptr ? data->GetUnlockMask() : nullptr;
    const auto picture = mask ? std::make_shared<const engine::Sprite>(mask->RepresentationBig()) : nullptr;
    // One generic lambda serves both component types, as it needs just a sprite field and
    // SetEnabled. Without a mask it clears the sprite and disables the component, not the object.
    const auto show = [&](auto& shown) {
        shown.sprite = picture;
        shown.SetEnabled(mask != nullptr);
    };
    switch (ContainerType) {
    case ESpriteContainer::SpriteRenderer:
        GameObjectExtensions::DoWithComponent<engine::SpriteRenderer>(*this, show);
        break;
    case ESpriteContainer::Image:
        GameObjectExtensions::DoWithComponent<engine::Image>(*this, show);
        break;
    }
}

} // namespace Havlora
