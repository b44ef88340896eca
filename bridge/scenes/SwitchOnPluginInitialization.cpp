/*
 * Polls the camera renderer and, unless ignoreBackend is set, the backend, and launches the
 * configured scene once they are ready. A forced launch skips the backend condition and, without a
 * ready camera, leaves a routine waiting for one.
 */
#include "bridge/scenes/SwitchOnPluginInitialization.h"

#include "bridge/backend/HavloraBackendConnector.h"
#include "core/scenes/SceneUtils.h"

namespace TovixCore {

namespace {

bool BackendConnected() {
    const HavloraBackendConnector* connector = HavloraBackendConnector::Instance();
    return connector != nullptr && connector->IsConnected();
}

} // namespace

bool SwitchOnPluginInitialization::CameraReady() {
    const auto camera = SceneUtils::CameraRenderer();
    return camera != nullptr && camera->IsInitialized();
}

void SwitchOnPluginInitialization::Update() {
    // The camera is required even when the backend is ignored; no connector instance counts as not
    // connected.
    if (CameraReady() && (ignoreBackend || BackendConnected())) {
        SceneUtils::LaunchScene(sceneToLoad, engine::LoadSceneMode::Single);
    }
}

void SwitchOnPluginInitialization::ForceLaunch() {
    if (CameraReady()) {
        SceneUtils::LaunchScene(sceneToLoad, engine::LoadSceneMode::Single);
        return;
    }
    StartRoutine(LaunchOnceCameraReady());
}

engine::Routine SwitchOnPluginInitialization::LaunchOnceCameraReady() {
    while (true) {
        // This wait hands control back to the engine; without it the loop would spin inside one
        // frame.
        co_await engine::WaitForEndOfFrame();
        if (CameraReady()) {
            SceneUtils::LaunchScene(sceneToLoad, engine::LoadSceneMode::Single);
            co_return;
        }
    }
}

void SwitchOnPluginInitialization::BackendManualSync() {
    if (HavloraBackendConnector* connector = HavloraBackendConnector::Instance()) {
        connector->ManualSync();
    }
}

} // namespace TovixCore
