#include "bridge/camera/AndroidWebcamRenderer.h"

#include <memory>
#include <stdexcept>

#include "bridge/camera/AndroidCameraPlugin.h"

namespace Havlora {

void AndroidWebcamRenderer::Awake() {
    GenericWebcamRenderer::Awake();
}

void AndroidWebcamRenderer::InitializePlugin() {
    auto plugin = std::make_unique<AndroidCameraPlugin>(GetEngine(), *Config);
    // A camera that did not open would show nothing and detect nothing: the renderer stays
    // uninitialised, as with any other failure to make the plug-in.
    if (!plugin->CameraInitialized()) {
        throw std::runtime_error(
            "AndroidWebcamRenderer: the camera controller did not initialise the camera");
    }
    CameraPluginWrapper_ = std::move(plugin);
}

} // namespace Havlora
