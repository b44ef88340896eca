/*
 * Scores detected zones against an objective that moves on by time. Start creates the record and
 * launches the routine that moves the objective, while Update advances the record's timers only
 * while the motor flag is set. Zone messages and the routine both compare CurrentPosition with
 * CurrentObjective and write to the same record.
 */
#include "bridge/device/UlvoBrushing.h"

#include <vector>

#include "bridge/device/UlvoDeviceHandler.h"
#include "engine/Engine.h"

namespace Havlora {

void UlvoBrushing::OnEnable() {
    subscriptions_ = {
        UlvoDeviceHandler::OnUlvoDetectedZone.Connect(*this, &UlvoBrushing::OnUlvoDetectedZoneHandler),
        UlvoDeviceHandler::OnUlvoStartRunning.Connect(*this, &UlvoBrushing::OnUlvoStartRunningHandler),
        UlvoDeviceHandler::OnUlvoStopRunning.Connect(*this, &UlvoBrushing::OnUlvoStopRunningHandler),
    };
}

void UlvoBrushing::OnDisable() {
    subscriptions_ = {};
}

void UlvoBrushing::Start() {
    Brushing.emplace(BrushingMode::Mode16Zone, DemoDuration);
    StartRoutine(ChangeObjectvieEachTime(DemoDuration, DemoZones));
}

void UlvoBrushing::Update() {
    if (!IsBrushing || !Brushing) {
        return;
    }
    Brushing->UpdateTimers(GetEngine().GetTime().deltaTime);
    if (Brushing->BrushingDuration() == Brushing->BrushingDurationGoal()) {
        GetEngine().Report(engine::Severity::Info, Brushing->ToString());
    }
}

void UlvoBrushing::OnUlvoDetectedZoneHandler(UlvoToothbrushZone Zones) {
    // Before the first frame there is no record to write into yet.
    if (CurrentPosition != UlvoToothbrushZone::None && Brushing) {
        // The zone judged is the one held until now, not the incoming one: a position is
        // registered when the next message arrives.
        if (CurrentPosition == CurrentObjective) {
            Brushing->RegisterNewGoodPosition(CurrentPosition);
        } else {
            Brushing->RegisterNewFalsePosition(std::vector<UlvoToothbrushZone>{CurrentPosition});
        }
    }
    CurrentPosition = Zones;
}

engine::Routine UlvoBrushing::ChangeObjectvieEachTime(std::int32_t duration, std::int32_t zones) {
    // The cast keeps the fraction: 120 / 16 gives 7.5, where integer division would give 7.
    const double step = static_cast<double>(duration) / zones;
    for (std::int32_t i = 0; i < zones; ++i) {
        if (CurrentPosition == CurrentObjective && Brushing) {
            // Credits a zone still held when its turn ends; after the next assignment it would be
            // compared with the new objective.
            Brushing->RegisterNewGoodPosition(CurrentObjective);
        }
        CurrentObjective = static_cast<UlvoToothbrushZone>(i);
        co_await engine::WaitForSeconds(step);
    }
}

} // namespace Havlora
