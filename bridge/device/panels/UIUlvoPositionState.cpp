#include "bridge/device/panels/UIUlvoPositionState.h"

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

void UIUlvoPositionState::Awake() {
    Show(*this, "Position - None");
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
    Show(*this, "Position - " + std::string(ToString(zones.front())));
}

} // namespace Havlora
