#include "app/home/UIMaxComboValue.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/session/GameDataManager.h"

namespace TovixApp {

void UIMaxComboValue::OnEnable() {
    auto text = textComponent.lock();
    const auto* game = Havlora::GameDataManager::Instance();
    // Without a game there is no combo to tell; the label keeps what it says.
    if (text && game != nullptr) {
        text->text = Prefix + std::to_string(game->MaxComboValue);
    }
}

} // namespace TovixApp
