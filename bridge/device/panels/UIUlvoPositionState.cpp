#include "bridge/device/panels/UIUlvoPositionState.h"

#include <string>

#include "bridge/device/UlvoDeviceHandler.h"
#include "bridge/device/panels/PanelText.h"

namespace Havlora {

void UIUlvoPositionState::Awake() {
    ShowPanelText(*this, "Position - None");
}

void UIUlvoPositionState::OnEnable() {
    UlvoDeviceHandler::OnUlvoRawDetectedZone.Add(*this, &UIUlvoPositionState::OnUlvoRawDetectedZone);
}

void UIUlvoPositionState::OnDisable() {
    UlvoDeviceHandler::OnUlvoRawDetectedZone.Remove(*this, &UIUlvoPositionState::OnUlvoRawDetectedZone);
}

void UIUlvoPositionState::OnUlvoRawDetectedZone(const std::vector<UlvoToothbrushZone>& zones) {
    if (zones.empty()) {
        return;
    }
    ShowPanelText(*this, "Position - " + std::string(ToString(zones.front())));
}

} // namespace Havlora
