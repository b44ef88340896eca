/*
 * Sizes the window and goes full screen as the renderer wakes, and supplies the desktop plug-in,
 * built from the engine and the renderer's configuration.
 */
#include "bridge/camera/StandaloneWebcamRenderer.h"

#include <memory>

#include "bridge/camera/StandaloneNativeCameraPluginWrapper.h"
#include "engine/Engine.h"
#include "engine/render/Screen.h"

namespace Havlora {

void StandaloneWebcamRenderer::Awake() {
    GenericWebcamRenderer::Awake();
    // Without a Screen service the window stays as it is.
    if (auto screen = GetEngine().Services().TryResolve<engine::Screen>()) {
        screen->SetSize(kWindowWidth, kWindowHeight);
        screen->SetFullScreen(true);
    }
}

void StandaloneWebcamRenderer::InitializePlugin() {
    CameraPluginWrapper_ = std::make_unique<StandaloneNativeCameraPluginWrapper>(GetEngine(), *Config);
}

} // namespace Havlora
