/*
 * Keeps two clocks for a zone and judges each Completing period when it ends. The first clock runs
 * in Update while not paused; the second grows in OnCompletingLoop. The verdict is static, so a
 * begin or end on one tooth replaces it for them all.
 */
#include "game/teeth/ToothComboFeedback.h"

#include "engine/Engine.h"
#include "game/session/GameDataManager.h"

namespace Havlora {

bool ToothComboFeedback::Initialize() {
    WasPerfect = false;
    return true;
}

void ToothComboFeedback::Update() {
    if (!IsPaused()) {
        timerSinceActive_ += GetEngine().GetTime().deltaTime;
    }
}

void ToothComboFeedback::OnActiveBegin(const Info& info) {
    ToothFeedback::OnActiveBegin(info);
    timerSinceActive_ = 0;
    comboTimer_ = 0;
}

void ToothComboFeedback::OnCompletingBegin(const Info& info) {
    ToothFeedback::OnCompletingBegin(info);
    comboTimer_ = 0;
    WasPerfect = false;
}

void ToothComboFeedback::OnCompletingLoop(const Info& info) {
    ToothFeedback::OnCompletingLoop(info);
    comboTimer_ += GetEngine().GetTime().deltaTime;
}

void ToothComboFeedback::OnCompletingEnd(const Info& info) {
    ToothFeedback::OnCompletingEnd(info);
    const GameDataManager* data = GameDataManager::Instance();
    // With a TimePerZone of 10, 7 seconds pass the 0.6 share and 5 do not. No data manager means
    // not perfect.
    WasPerfect = data != nullptr && comboTimer_ > data->GameConfig().TimePerZone * RatioForPerfect;
    timerSinceActive_ = 0;
    comboTimer_ = 0;
}

} // namespace Havlora
