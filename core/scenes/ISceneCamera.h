#pragma once

namespace TovixCore {

// The app's camera renderer as scene changes see it. The renderer of the process registers itself
// with SceneUtils::SetCameraRenderer when it wakes.
class ISceneCamera {
public:
    virtual ~ISceneCamera() = default;

    // The camera plug-in is made and its display texture is ready.
    virtual bool IsInitialized() const = 0;
    // Stops detection and the camera, then tells the camera's listeners that it stopped.
    virtual void StopCamera() = 0;
};

} // namespace TovixCore
