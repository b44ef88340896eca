/*
 * Starts each action, puts it on the shared list, and opens the overlay scene whose checker polls
 * that list. The list must be injected before an action is queued. The launch does not look at the
 * list: with nothing queued the overlay closes after its minimum time.
 */
#include "app/startup/LoadingManager.h"

#include <stdexcept>
#include <utility>

#include "app/startup/LoadingScene.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"

namespace TovixApp {

void LoadingManager::InjectBindings(std::shared_ptr<LoadingActionList> actionList) {
    ActionList = std::move(actionList);
}

void LoadingManager::Inject(const engine::Container& container) {
    container.Invoke(*this, &LoadingManager::InjectBindings);
}

void LoadingManager::SetActionCamera() {
    Queue(std::make_shared<CameraInitializeAction>());
}

void LoadingManager::SetActionLoadScene(const std::string& scene) {
    Queue(std::make_shared<SceneLoadAction>(GetEngine().Scenes(), scene));
}

void LoadingManager::SetActionBackendInitialize() {
    Queue(std::make_shared<BackendInitializeAction>());
}

void LoadingManager::Queue(std::shared_ptr<LoadingAction> action) {
    if (!ActionList) {
        throw std::logic_error("LoadingManager has no action list");
    }
    // Started before it is listed, so an action whose start throws never joins the list and the
    // overlay does not wait for it.
    action->Trigger();
    ActionList->Add(std::move(action));
}

void LoadingManager::LaunchLoadingScene() {
    GetEngine().Report(engine::Severity::Info, "launch load");
    GetEngine().Scenes().LoadAsync(LoadingScene::Name, engine::LoadSceneMode::Additive);
}

} // namespace TovixApp
