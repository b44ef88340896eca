/*
 * Picks the badge's sprite from Steps_ by the current ComboIndex, and leaves the image unchanged
 * when there is no GameDataManager.
 */
#include "game/combo/ComboCounter.h"

#include <cstddef>

#include "core/utils/GameObjectExtensions.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/session/GameDataManager.h"

namespace Havlora {

void ComboCounter::Combo() {
    const GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) {
        return;
    }
    // A negative index turns into a huge unsigned one, so at() rejects it too.
    const auto index = static_cast<std::size_t>(data->ComboIndex);
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Image>(
        *this, [&](engine::Image& image) { image.sprite = Steps_.at(index); });
}

} // namespace Havlora
