#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "bridge/brushing/BrushingBuilder.h"
#include "bridge/device/UlvoToothbrushZone.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace Havlora {

// A sample brushing against the toothbrush: every raw zone list closes a good pass of its
// heaviest zone, and the pass length goes on the object's text. The timers run while the motor
// runs (or the scene's Pause button says so); at the goal the record goes to the engine's log.
class UIUlvoBrushingState : public engine::Component {
public:
    static constexpr std::int32_t Goal = 120;

    // Raises std::invalid_argument for a mode outside the four.
    explicit UIUlvoBrushingState(BrushingMode mode);

    // For the scene to bind: toggles IsBrushing.
    void Pause() { IsBrushing = !IsBrushing; }

    void OnUlvoRawDetectedZone(const std::vector<UlvoToothbrushZone>& zones);
    void OnUlvoStartRunning() { IsBrushing = true; }
    void OnUlvoStopRunning() { IsBrushing = false; }

    BrushingMode mode;
    bool IsBrushing = false;
    std::optional<BrushingBuilder> Brushing; // from the first frame

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    std::array<engine::Subscription, 3> subscriptions_; // while enabled
};

} // namespace Havlora
