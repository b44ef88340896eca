/*
 * Shows the first zone of each raw zone list as a text line, starting with "None" until a list
 * arrives.
 */
#include "bridge/device/panels/UIUlvoPositionState.h"

#include <string>

#include "bridge/device/UlvoDeviceHandler.h"
#include "bridge/device/panels/PanelText.h"

namespace Havlora {

void UIUlvoPositionState::Awake() {
    ShowPanelText(*this, "Position - None");
}

void UIUlvoPositionState::OnEnable() {
    subscription_ =
        UlvoDeviceHandler::OnUlvoRawDetectedZone.Connect(*this, &UIUlvoPositionState::OnUlvoRawDetectedZone);
}

void UIUlvoPositionState::OnDisable() {
    subscription_.Reset();
}

void UIUlvoPositionState::OnUlvoRawDetectedZone(const std::vector<UlvoToothbrushZone>& zones) {
    // An empty list has no first entry to read; the line keeps the last zone shown.
    if (zones.empty()) {
        return;
    }
    ShowPanelText(*this, "Position - " + std::string(ToString(zones.front())));
}

} // namespace Havlora
