/*
 * Mirrors the motor's start and stop events in a text line while enabled.
 */
#include "bridge/device/panels/UIUlvoVibratorState.h"

#include <string>

#include "bridge/device/UlvoDeviceHandler.h"
#include "bridge/device/panels/PanelText.h"

namespace Havlora {

// No motor state is asked for here: the line says "Off" until the first start event.
void UIUlvoVibratorState::Awake() {
    ShowPanelText(*this, "Vibrator - Off");
}

void UIUlvoVibratorState::OnEnable() {
    subscriptions_ = {
        UlvoDeviceHandler::OnUlvoStartRunning.Connect(*this, &UIUlvoVibratorState::OnUlvoStartRunning),
        UlvoDeviceHandler::OnUlvoStopRunning.Connect(*this, &UIUlvoVibratorState::OnUlvoStopRunning),
    };
}

// Dropping both subscriptions leaves the text as it was.
void UIUlvoVibratorState::OnDisable() {
    subscriptions_ = {};
}

void UIUlvoVibratorState::OnUlvoStartRunning() {
    ShowPanelText(*this, "Vibrator - On");
}

void UIUlvoVibratorState::OnUlvoStopRunning() {
    ShowPanelText(*this, "Vibrator - Off");
}

} // namespace Havlora
