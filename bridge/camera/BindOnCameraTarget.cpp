/*
 * Puts an off-screen camera's target texture on this object's raw image at Start.
 */
#include "bridge/camera/BindOnCameraTarget.h"

#include <stdexcept>

#include "core/utils/GameObjectExtensions.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"

namespace Havlora {

void BindOnCameraTarget::Start() {
    const auto camera = FBO.lock();
    if (!camera) {
        throw std::logic_error(Object().Name() + " has no off-screen camera to show");
    }
    // The target is read this once, so a texture given to the camera later does not reach the
    // image.
    TovixCore::GameObjectExtensions::DoWithComponent<engine::RawImage>(
        *this, [&camera](engine::RawImage& image) { image.texture = camera->TargetTexture(); });
}

} // namespace Havlora
