/*
 * Runs a sample brushing record from the toothbrush's events. The motor events and Pause set
 * IsBrushing, Update advances the record while it is set, and each raw zone list registers a pass
 * and shows its length.
 */
#include "bridge/device/panels/UIUlvoBrushingState.h"

#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>

#include "bridge/device/UlvoDeviceHandler.h"
#include "bridge/device/panels/PanelText.h"
#include "engine/Engine.h"

namespace Havlora {

namespace {

// General notation, up to seven significant digits, in the app's number format.
std::string Seconds(float value) {
    std::ostringstream out;
    out.imbue(std::locale());
    // Without fixed notation trailing zeros are dropped: 2 gives "2" and 1.25 gives "1.25".
    out << std::setprecision(7) << value;
    return out.str();
}

} // namespace

UIUlvoBrushingState::UIUlvoBrushingState(BrushingMode mode) : mode(mode) {
    // The four known modes return; a number cast to the enum that matches none of them falls
    // through to the throw.
    switch (mode) {
    case BrushingMode::Mode5Zone:
    case BrushingMode::Mode8Zone:
    case BrushingMode::Mode12Zone:
    case BrushingMode::Mode16Zone:
        return;
    }
    throw std::invalid_argument("unknown brushing mode " + std::to_string(static_cast<std::int32_t>(mode)));
}

void UIUlvoBrushingState::OnEnable() {
    subscriptions_ = {
        UlvoDeviceHandler::OnUlvoRawDetectedZone.Connect(*this, &UIUlvoBrushingState::OnUlvoRawDetectedZone),
        UlvoDeviceHandler::OnUlvoStartRunning.Connect(*this, &UIUlvoBrushingState::OnUlvoStartRunning),
        UlvoDeviceHandler::OnUlvoStopRunning.Connect(*this, &UIUlvoBrushingState::OnUlvoStopRunning),
    };
}

void UIUlvoBrushingState::OnDisable() {
    subscriptions_ = {};
}

void UIUlvoBrushingState::Start() {
    Brushing.emplace(mode, Goal);
}

// Pause and the motor share one flag, so Pause pressed while the motor is off starts the timers,
// and the next motor event overrides it.
void UIUlvoBrushingState::Update() {
    if (!IsBrushing || !Brushing) {
        return;
    }
    Brushing->Update(GetEngine().GetTime());
    if (Brushing->BrushingDuration() == Brushing->BrushingDurationGoal()) {
        GetEngine().Report(engine::Severity::Info, Brushing->ToString());
    }
}

void UIUlvoBrushingState::OnUlvoRawDetectedZone(const std::vector<UlvoToothbrushZone>& zones) {
    // Before the first frame there is no record to write into yet.
    if (zones.empty() || !Brushing) {
        return;
    }
    // The first entry is the heaviest zone; the others are ignored. IsBrushing is not asked here,
    // so passes are registered during a pause too.
    const float pass = Brushing->RegisterNewGoodPosition(zones.front());
    ShowPanelText(*this, "BrushingPass - " + Seconds(pass) + " seconds");
}

} // namespace Havlora
