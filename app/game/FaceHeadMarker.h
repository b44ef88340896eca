#pragma once

#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Havlora {
class FaceData;
}

namespace TovixApp {

// Moves the face lock's head marker onto the head the camera sees. The marker's parent stands
// at the centre of the camera picture, which spans pictureSize interface units; the marker's
// local position is the head's centre from there (y up). Listens while enabled.
class FaceHeadMarker : public engine::Component {
public:
    engine::ObjectHandle marker;
    engine::Vector2 pictureSize{1080, 1920};

    // A face without a head region leaves the marker one picture width to the side, so a child
    // who left the picture is never taken for one in the circle.
    void Place(const Havlora::FaceData& face);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription face_;
};

} // namespace TovixApp
