#pragma once

#include <array>

#include "bridge/tracking/FaceData.h"
#include "bridge/tracking/ToothbrushPosition.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace Havlora {

// A skeleton listener of the face and brush tracker, to start a face-driven panel from: it joins
// the tracker's events while enabled and does nothing with them.
class FaceDetector : public engine::Component {
public:
    void OnFaceUpdate(const FaceData& face);
    void OnWrongFaceDistance();
    void OnToothbrushPosition(ToothbrushPosition position);
    void OnFaceTrackingStatusChange(bool tracked);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::array<engine::Subscription, 4> subscriptions_; // while enabled
};

} // namespace Havlora
