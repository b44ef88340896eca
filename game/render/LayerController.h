#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Shows or hides named render layers on a camera (the main camera unless told otherwise).
class LayerController : public engine::Component {
public:
    // The camera written to; none when it was destroyed or no main camera existed.
    engine::Camera* CameraObject() const { return camera_.lock().get(); }

    // Both start from the main camera's current mask, whichever camera they write to.
    void MaskLayer(std::string_view name);
    void DisplayLayer(std::string_view name);
    void MaskLayers(const std::vector<std::string>& names);
    void DisplayLayers(const std::vector<std::string>& names);

    void SetCamera(engine::Camera& camera);
    // Back to the main camera.
    void ResetCamera();

protected:
    void Awake() override { ResetCamera(); }

private:
    void Apply(std::string_view name, bool visible);

    std::weak_ptr<engine::Camera> camera_;
};

} // namespace Havlora
