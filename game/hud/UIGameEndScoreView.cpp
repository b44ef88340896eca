/*
 * Writes the collectibles count into the label each time the object is enabled; without data or a
 * label, nothing is changed.
 */
#include "game/hud/UIGameEndScoreView.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/session/GameDataManager.h"

namespace Havlora {

void UIGameEndScoreView::OnEnable() {
    const GameDataManager* data = GameDataManager::Instance();
    auto label = ScoreLabel.lock();
    if (data != nullptr && label) {
        label->text = std::to_string(data->CollectiblesCount);
    }
}

} // namespace Havlora
