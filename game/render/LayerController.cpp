/*
 * Shows or hides a named render layer by changing one bit of a camera's culling mask. Single-name
 * and list calls all end in Apply, which reads the main camera's mask and writes the result to the
 * camera held in camera_. That reference is weak, so the controller never keeps a camera alive.
 */
#include "game/render/LayerController.h"

#include <cstdint>

#include "engine/Engine.h"
#include "engine/render/LayerTable.h"

namespace Havlora {

void LayerController::MaskLayer(std::string_view name) {
    Apply(name, false);
}

void LayerController::DisplayLayer(std::string_view name) {
    Apply(name, true);
}

void LayerController::MaskLayers(const std::vector<std::string>& names) {
    for (const auto& name : names) {
        MaskLayer(name);
    }
}

void LayerController::DisplayLayers(const std::vector<std::string>& names) {
    for (const auto& name : names) {
        DisplayLayer(name);
    }
}

void LayerController::SetCamera(engine::Camera& camera) {
    camera_ = camera.WeakFromThis<engine::Camera>();
}

void LayerController::ResetCamera() {
    engine::Camera* main = engine::Camera::Main(GetEngine());
    camera_ = main != nullptr ? main->WeakFromThis<engine::Camera>() : std::weak_ptr<engine::Camera>{};
}

// Needs both the camera written to and the main camera; when either is absent it reports a warning
// and leaves every mask untouched.
void LayerController::Apply(std::string_view name, bool visible) {
    engine::Engine& engine = GetEngine();
    engine::Camera* target = CameraObject();
    engine::Camera* main = engine::Camera::Main(engine);
    if (target == nullptr || main == nullptr) {
        engine.Report(engine::Severity::Warning, "LayerController on " + Name() + ": no camera, layer " +
                                                     std::string(name) + " left as it was");
        return;
    }
    // An unknown name is -1, which lands on the last layer.
    int layer = engine::LayerTable::Of(engine).NameToLayer(name);
    // Layer 3 gives bit 8: hiding it turns a mask of 0xFF into 0xF7, showing it restores 0xFF.
    std::uint32_t bit = std::uint32_t{1} << (static_cast<unsigned>(layer) & 31u);
    std::uint32_t mask = main->CullingMask();
    target->SetCullingMask(visible ? (mask | bit) : (mask & ~bit));
}

} // namespace Havlora
