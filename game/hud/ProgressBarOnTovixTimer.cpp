/*
 * Start finds the bar once and keeps a weak handle; each Update then divides the session time by
 * the configured duration and hands the result to the bar.
 */
#include "game/hud/ProgressBarOnTovixTimer.h"

#include <memory>

#include "core/utils/GameObjectExtensions.h"
#include "game/hud/ProgressBarWithTimer.h"
#include "game/session/GameDataManager.h"

namespace Havlora {

void ProgressBarOnTovixTimer::Start() {
    // The empty callback is there because just the returned pointer is wanted.
    if (auto* bar = TovixCore::GameObjectExtensions::DoWithComponent<ProgressBarWithTimer>(
            *this, [](ProgressBarWithTimer&) {})) {
        _progressBar = bar->WeakFromThis<ProgressBarWithTimer>();
    }
}

void ProgressBarOnTovixTimer::Update() {
    auto bar = _progressBar.lock();
    const GameDataManager* data = GameDataManager::Instance();
    if (!bar || bar->IsDestroyed() || data == nullptr) {
        return;
    }
    // With 45 left of 60 the bar gets 0.75.
    bar->Ratio(data->SessionTime() / data->GameConfig().GameDuration);
}

} // namespace Havlora
