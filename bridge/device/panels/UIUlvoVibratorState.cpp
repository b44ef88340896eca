#include "bridge/device/panels/UIUlvoVibratorState.h"

#include <string>

#include "bridge/device/UlvoDeviceHandler.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/ui/Text.h"

namespace Havlora {

namespace {

void Show(const engine::Component& panel, const std::string& line) {
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Text>(
        panel, [&](engine::Text& text) { text.text = line; });
}

} // namespace

void UIUlvoVibratorState::Awake() {
    Show(*this, "Vibrator - Off");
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
    Show(*this, "Vibrator - On");
}

void UIUlvoVibratorState::OnUlvoStopRunning() {
    Show(*this, "Vibrator - Off");
}

} // namespace Havlora
