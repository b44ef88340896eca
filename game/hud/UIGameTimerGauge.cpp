#include "game/hud/UIGameTimerGauge.h"

#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "game/session/GameDataManager.h"

namespace Havlora {

void UIGameTimerGauge::Start() {
    CanTimeIsMiddle = true;
    if (auto bar = ProgressBar.lock()) {
        const engine::Vector3 local = bar->Object().LocalPosition();
        origin = {local.x, local.y};
    }
}

void UIGameTimerGauge::Update() {
    auto game = tovixGame.lock();
    const GameDataManager* data = GameDataManager::Instance();
    if (!game || game->IsDestroyed() || data == nullptr || game->PauseInAlert()) {
        return;
    }
    ratio(1 - data->SessionTime() / data->GameConfig().GameDuration);
}

void UIGameTimerGauge::ratio(float value) {
    ratio_ = value;
    auto game = tovixGame.lock();
    if (value > 0.5f && CanTimeIsMiddle && game && !game->IsDestroyed() && ShouldPauseForSpit(*game)) {
        OnTimeIsMiddle.Raise();
        CanTimeIsMiddle = false;
        game->PauseGameplay(TovixHavlora::TovixGame::PauseHolder::SpitAlert);
        game->HideUI(true);
    }
    if (auto bar = ProgressBar.lock(); bar && !bar->IsDestroyed()) {
        const float shown = std::clamp(value, 0.0f, 1.0f);
        bar->Object().SetLocalPosition({origin.x + bar->RectSize().x * shown, origin.y, 0});
    }
}

bool UIGameTimerGauge::ShouldPauseForSpit(const TovixGame& game) const {
    // Before the face lock opens the per-game time reads 0 and after the end it runs below 0:
    // neither is half time.
    if (!game.IsGameStart() || game.IsGameEnd()) {
        return false;
    }
    // Read once a gauge: the store may be a database, and nothing in a game writes the setting
    // before the pause it governs.
    if (!spitDisabled_) {
        spitDisabled_ = GetEngine().Settings().GetInt(DisableSpitKey) != 0;
    }
    return !*spitDisabled_ && !game.CheckIfEnemyExist();
}

} // namespace Havlora
