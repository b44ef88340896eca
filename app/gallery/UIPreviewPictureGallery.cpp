/*
 * Prepares the gallery preview once at start: switches the two MEP objects, then gives the preview
 * one uniform scale chosen from the main camera's aspect.
 */
#include "app/gallery/UIPreviewPictureGallery.h"

#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace Havlora {

float UIPreviewPictureGallery::PreviewScale(float aspect) {
    // Both bounds are excluded. 1536 / 2048 is 0.75 and gives 1.25; 1080 / 1920 is 0.5625 and
    // gives 0.9, as does a landscape 4:3 screen at 1.333.
    return aspect > ThreeByFourMin && aspect < ThreeByFourMax ? ThreeByFourScale : OtherScale;
}

void UIPreviewPictureGallery::Start() {
    if (auto other = MEP_OTHER.lock()) {
        other->SetActive(true);
    }
    if (auto ios = MEP_IOS.lock()) {
        ios->SetActive(false);
    }
    const auto preview = picture.lock();
    const engine::Camera* camera = engine::Camera::Main(GetEngine());
    if (preview == nullptr || camera == nullptr) {
        MobileDebugView::LogWarning(
            "UIPreviewPictureGallery: no preview or no main camera, the preview keeps its scale");
        return;
    }
    const float scale = PreviewScale(camera->Aspect());
    preview->localScale = {scale, scale, scale};
}

} // namespace Havlora
