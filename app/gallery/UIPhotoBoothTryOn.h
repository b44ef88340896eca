#pragma once

#include "app/game/GameScene.h"
#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

class UIShopPhotoBooth;

// The photo booth's child, while the booth shows: the camera picture, shown once the app's
// camera renderer is ready (made at `camera`'s size when the app has none yet), with the mask the
// shop has on worn again under the booth's own mask parent. A mask taken off in the shop is gone
// from the booth the next time it shows.
class UIPhotoBoothTryOn : public engine::Component {
public:
    static constexpr const char* CameraPictureName = "CameraImage";
    static constexpr const char* MaskParentName = "MaskParent";

    // Set in the scene. The shop's screen may be unset: the booth then wears no mask.
    engine::ComponentHandle<UIShopPhotoBooth> shop;
    // Carries the camera's display on a raw image; hidden until the camera is ready.
    engine::ObjectHandle cameraPicture;
    engine::ObjectHandle maskParent;
    TovixApp::GameScene::Options camera;

    // The booth's copy of the shop's mask; none while the shop has none on or the booth hides.
    const engine::ObjectHandle& WornMask() const { return wornMask_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowCameraWhenReady();
    void WearShopMask();
    void TakeOffMask();

    engine::ObjectHandle wornMask_;
};

} // namespace Havlora
