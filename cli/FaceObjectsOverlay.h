#pragma once

#include "cli/Snapshot.h"
#include "engine/Forward.h"

namespace TovixCli {

// The desktop's stand-in for what the phone's renderer draws with the interface: the face objects
// of the masks shown, stamped as a snapshot stamps them over the camera picture as soon as it is
// painted, under the buttons painted after it, in every frame the engine paints of its screen
// (so screenshots hold them).
class FaceObjectsOverlay {
public:
    // The engine and the camera outlive it.
    FaceObjectsOverlay(engine::Engine& engine, const platform::SimulatedCameraController& camera);

    // After `element` is painted into the frame of the engine's screen: when it is a camera
    // picture shown (tagged as the camera renderer, its raw image showing a picture), the face on
    // it wears the shown masks; any other element is left as painted.
    void Paint(const engine::SceneObject& element, engine::Texture2D& frame);

    // Set as the engine's screen overlay, kept by it; Remove before the camera goes.
    static void Install(engine::Engine& engine, const platform::SimulatedCameraController& camera);
    static void Remove(engine::Engine& engine);

private:
    engine::Engine& engine_;
    const platform::SimulatedCameraController& camera_;
    Snapshot snapshot_;
};

} // namespace TovixCli
