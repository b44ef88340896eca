#include "bridge/device/panels/UIUlvoVibratorState.h"

#include <string>

#include "bridge/device/UlvoDeviceHandler.h"
#include "bridge/device/panels/PanelText.h"

namespace Havlora {

void UIUlvoVibratorState::Awake() {
    ShowPanelText(*this, "Vibrator - Off");
}

void UIUlvoVibratorState::OnEnable() {
    UlvoDeviceHandler::OnUlvoStartRunning.Add(*this, &UIUlvoVibratorState::OnUlvoStartRunning);
    UlvoDeviceHandler::OnUlvoStopRunning.Add(*this, &UIUlvoVibratorState::OnUlvoStopRunning);
}

void UIUlvoVibratorState::OnDisable() {
    UlvoDeviceHandler::OnUlvoStartRunning.Remove(*this, &UIUlvoVibratorState::OnUlvoStartRunning);
    UlvoDeviceHandler::OnUlvoStopRunning.Remove(*this, &UIUlvoVibratorState::OnUlvoStopRunning);
}

void UIUlvoVibratorState::OnUlvoStartRunning() {
    ShowPanelText(*this, "Vibrator - On");
}

void UIUlvoVibratorState::OnUlvoStopRunning() {
    ShowPanelText(*this, "Vibrator - Off");
}

} // namespace Havlora
