#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "bridge/brushing/BrushingBuilder.h"
#include "bridge/device/UlvoToothbrushZone.h"
#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Havlora {

// A two-minute, sixteen-zone demo brushing against the connected toothbrush: the objective
// walks through the zones, 7.5 s each, and every filtered zone of the device handler is
// registered as good or false against it. Once the goal is reached the record's processed
// data goes to the engine's log.
class UlvoBrushing : public engine::Component {
public:
    static constexpr std::int32_t DemoDuration = 120;
    static constexpr std::int32_t DemoZones = 16;

    UlvoToothbrushZone CurrentObjective = UlvoToothbrushZone::BottomIncisorExterior;
    UlvoToothbrushZone CurrentPosition = UlvoToothbrushZone::None;
    bool IsBrushing = false;                 // the toothbrush's motor runs
    std::optional<BrushingBuilder> Brushing; // from the first frame

    // For the scene to bind: toggles IsBrushing.
    void Pause() { IsBrushing = !IsBrushing; }

    void OnUlvoDetectedZoneHandler(UlvoToothbrushZone Zones);
    void OnUlvoStartRunningHandler() { IsBrushing = true; }
    void OnUlvoStopRunningHandler() { IsBrushing = false; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine ChangeObjectvieEachTime(std::int32_t duration, std::int32_t zones);

    std::array<engine::Subscription, 3> subscriptions_; // while enabled
};

} // namespace Havlora
