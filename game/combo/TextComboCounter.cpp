/*
 * Writes the current ComboIndex into this object's Text on enabling, for example "Combo x3", and
 * leaves the text as it was when there is no GameDataManager.
 */
#include "game/combo/TextComboCounter.h"

#include <string>

#include "core/utils/GameObjectExtensions.h"
#include "engine/ui/Text.h"
#include "game/session/GameDataManager.h"

namespace Havlora {

void TextComboCounter::OnEnable() {
    const GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) {
        return;
    }
    const std::string label = "Combo x" + std::to_string(data->ComboIndex);
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Text>(
        *this, [&](engine::Text& text) { text.text = label; });
}

} // namespace Havlora
