/*
 * Start finds the needle once and keeps a weak handle; each Update then turns the session time's
 * share of the configured duration into degrees for it.
 */
#include "game/hud/RotateNeedleOnTovixTimer.h"

#include <memory>

#include "core/utils/GameObjectExtensions.h"
#include "game/hud/RotateUIPivotObject.h"
#include "game/session/GameDataManager.h"

namespace Havlora {

void RotateNeedleOnTovixTimer::Start() {
    if (auto* needle = TovixCore::GameObjectExtensions::DoWithComponent<RotateUIPivotObject>(
            *this, [](RotateUIPivotObject&) {})) {
        _rotateUI = needle->WeakFromThis<RotateUIPivotObject>();
    }
}

void RotateNeedleOnTovixTimer::Update() {
    auto needle = _rotateUI.lock();
    const GameDataManager* data = GameDataManager::Instance();
    if (!needle || needle->IsDestroyed() || data == nullptr) {
        return;
    }
    // With 15 left of 60 the angle is 90. A full 60 gives 360, which the needle's own wrapping
    // turns into 0, the same position.
    needle->Angle(data->SessionTime() / data->GameConfig().GameDuration * 360);
}

} // namespace Havlora
