/*
 * Points the object's camera at a render target shared by every instance through a static pointer.
 * The first Awake sizes it by the screen; later ones reuse it, and it keeps that first size.
 */
#include "bridge/camera/GenerateFBOCamera.h"

#include <stdexcept>

#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace Havlora {

void GenerateFBOCamera::Awake() {
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Camera>(*this, [this](engine::Camera& camera) {
        if (!targetTexture) {
            const auto screen = GetEngine().Services().TryResolve<engine::Screen>();
            if (screen == nullptr) {
                // Thrown before the target is assigned, so a later Awake can still make it.
                throw std::logic_error("no screen to size the off-screen camera target by");
            }
            targetTexture = std::make_shared<engine::RenderTexture>(screen->Width(), screen->Height(), 0,
                                                                    engine::TextureFormat::ARGB32);
        }
        camera.targetTexture = targetTexture;
    });
}

} // namespace Havlora
