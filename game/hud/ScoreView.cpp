/*
 * Ties the score subscription to the enabled state; the callback captures this, so an override of
 * OnDisable must call this one.
 */
#include "game/hud/ScoreView.h"

#include "game/session/GameDataManager.h"

namespace Havlora {

void ScoreView::OnEnable() {
    scoreChange_ = GameDataManager::OnCollectiblesCountChange.Connect(
        [this](std::int32_t score) { OnScoreChangeHandler(score); });
}

void ScoreView::OnDisable() {
    scoreChange_.Reset();
}

} // namespace Havlora
