#pragma once

#include "engine/Forward.h"

namespace Havlora {

// The photo booth's objects, built under the panel the menu scene gives: the background behind
// the camera picture ("Backgrounds", tinting "CameraEffect"), the camera picture ("CameraImage")
// with the face the shop's mask is worn on ("MaskParent", see UIPhotoBoothTryOn on the panel),
// the capture shown after a screenshot ("Capture") with its flash ("Flash"), and the buttons
// "PreviousBackground", "NextBackground", "TakePicture", "SavePicture" and "SetAsAvatar".
class PhotoBoothPanel {
public:
    PhotoBoothPanel() = delete;

    static void Build(engine::SceneObject& panel, const engine::Container& container);
};

} // namespace Havlora
