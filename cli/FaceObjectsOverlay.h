#pragma once

#include "cli/Snapshot.h"

namespace TovixCli {

// The desktop's stand-in for what the phone's renderer draws over the interface: the face
// objects of the masks shown with a camera picture, stamped as a snapshot stamps them, over every
// frame the engine paints of its screen (so screenshots hold them).
class FaceObjectsOverlay {
public:
    // The engine and the camera outlive it.
    FaceObjectsOverlay(engine::Engine& engine, const platform::SimulatedCameraController& camera);

    // Over the frame of the engine's screen: the face on the first camera picture shown (an active
    // object tagged as the camera renderer, its raw image showing a picture) wears the shown
    // masks; without one the frame is left as painted.
    void Paint(engine::Texture2D& frame);

    // Set as the engine's screen overlay, kept by it; Remove before the camera goes.
    static void Install(engine::Engine& engine, const platform::SimulatedCameraController& camera);
    static void Remove(engine::Engine& engine);

private:
    engine::Engine& engine_;
    const platform::SimulatedCameraController& camera_;
    Snapshot snapshot_;
};

} // namespace TovixCli
