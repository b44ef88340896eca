/*
 * Starts scene loads and unloads, and answers from the scene manager's present state whether each
 * has come about. Being ready does not depend on having been triggered: an unload of a scene that
 * is not loaded is ready before it starts.
 */
#include "app/startup/LoadingAction.h"

#include <utility>

#include "bridge/camera/WebcamRenderer.h"
#include "engine/scene/SceneManager.h"

namespace TovixApp {

void LoadingAction::Trigger() {
    if (triggered_) {
        return;
    }
    // Set before OnTrigger, so a start that throws or calls Trigger again is not repeated.
    triggered_ = true;
    OnTrigger();
}

SceneLoadAction::SceneLoadAction(engine::SceneManager& scenes, std::string scene)
    : scenes_(scenes), scene_(std::move(scene)) {}

void SceneLoadAction::OnTrigger() {
    scenes_.LoadAsync(scene_, engine::LoadSceneMode::Additive);
}

bool SceneLoadAction::IsReady() const {
    return scenes_.Find(scene_) != nullptr;
}

SceneUnloadAction::SceneUnloadAction(engine::SceneManager& scenes, std::string scene)
    : scenes_(scenes), scene_(std::move(scene)) {}

void SceneUnloadAction::OnTrigger() {
    scenes_.UnloadAsync(scene_);
}

bool SceneUnloadAction::IsReady() const {
    return scenes_.Find(scene_) == nullptr;
}

bool CameraInitializeAction::IsReady() const {
    const auto* renderer = Havlora::WebcamRenderer::Instance();
    return renderer != nullptr && renderer->IsInitialized();
}

} // namespace TovixApp
