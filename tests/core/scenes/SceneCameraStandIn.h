#pragma once

#include <functional>
#include <memory>

#include "core/scenes/ISceneCamera.h"
#include "core/scenes/SceneUtils.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace scenes_test {

// Stands in for the webcam renderer: initialized when a test says so; a stop raises its
// camera-stopped event.
class SceneCameraStandIn : public engine::Component, public TovixCore::ISceneCamera {
public:
    bool IsInitialized() const override { return initialized; }
    void StopCamera() override {
        playing = false;
        onCameraStop.Raise();
    }

    // Registers this renderer as the one scene launching stops.
    void Register() { TovixCore::SceneUtils::SetCameraRenderer(WeakFromThis<SceneCameraStandIn>()); }

    bool initialized = false;
    bool playing = true;
    engine::Event<> onCameraStop;
};

} // namespace scenes_test
