#include "app/gallery/UIPhotoBoothTryOn.h"

#include <stdexcept>

#include "app/shop/UIShopPhotoBooth.h"
#include "bridge/ar/ARMasks.h"
#include "bridge/camera/WebcamRenderer.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

namespace Havlora {

void UIPhotoBoothTryOn::OnEnable() {
    // The booth may open before any game made the camera renderer, on an app just started.
    try {
        TovixApp::GameScene::PlaceWebcamRenderer(GetEngine(), camera);
    } catch (const std::runtime_error& error) {
        MobileDebugView::LogError(Name() + ": " + error.what());
    }
    ShowCameraWhenReady();
    WearShopMask();
}

void UIPhotoBoothTryOn::OnDisable() {
    TakeOffMask();
}

void UIPhotoBoothTryOn::Update() {
    ShowCameraWhenReady();
}

void UIPhotoBoothTryOn::ShowCameraWhenReady() {
    const auto picture = cameraPicture.lock();
    if (picture == nullptr || picture->ActiveSelf()) {
        return;
    }
    // The display starts the camera as it shows, which needs the renderer initialised.
    const auto* renderer = WebcamRenderer::Instance();
    if (renderer != nullptr && renderer->IsInitialized()) {
        picture->SetActive(true);
    }
}

void UIPhotoBoothTryOn::WearShopMask() {
    TakeOffMask();
    const auto screen = shop.lock();
    const auto tried = screen != nullptr ? screen->currentMask.lock() : nullptr;
    const auto parent = maskParent.lock();
    if (tried == nullptr || tried->IsDestroyed() || parent == nullptr) {
        return;
    }
    if (const auto* mask = tried->GetComponent<ARMasks>()) {
        ARMasks& worn = mask->Instantiate(*parent);
        worn.Object().localScale = tried->localScale;
        wornMask_ = worn.Object().Handle();
    }
}

void UIPhotoBoothTryOn::TakeOffMask() {
    const auto worn = wornMask_.lock();
    wornMask_.reset();
    if (worn == nullptr || worn->IsDestroyed()) {
        return;
    }
    // Gone from this frame's picture, though destroyed only at its end.
    worn->SetActive(false);
    GetEngine().Destroy(*worn);
}

} // namespace Havlora
