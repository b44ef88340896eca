#pragma once

#include <string>
#include <utility>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace TovixCore {

// Holds the start-up scene until the camera renderer is initialized and, unless told to ignore
// it, the backend holds a profile; then launches the scene to load. It asks every frame until its
// scene is replaced: SceneUtils drops the repeats while the load runs.
class SwitchOnPluginInitialization : public engine::Component {
public:
    SwitchOnPluginInitialization() = default;
    SwitchOnPluginInitialization(std::string scene, bool ignoreTheBackend)
        : sceneToLoad(std::move(scene)), ignoreBackend(ignoreTheBackend) {}

    // For a button: launches as soon as the camera renderer is initialized, whatever the
    // backend's state; without one yet, at the first end of frame at which it is.
    void ForceLaunch();
    // For a button: asks the backend connector for a manual synchronisation.
    void BackendManualSync();

    std::string sceneToLoad;
    bool ignoreBackend = false;

protected:
    void Update() override;

private:
    static bool CameraReady();
    engine::Routine LaunchOnceCameraReady();
};

} // namespace TovixCore
