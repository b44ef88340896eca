/*
 * Starts the queued actions, polls them frame by frame, then empties the shared list and asks for
 * the overlay's unload. The list must be injected before Start.
 */
#include "app/startup/LoadingReadyChecker.h"

#include <stdexcept>
#include <utility>

#include "app/startup/LoadingScene.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"

namespace TovixApp {

void LoadingReadyChecker::InjectBindings(std::shared_ptr<LoadingActionList> actionList) {
    ActionList = std::move(actionList);
}

void LoadingReadyChecker::Inject(const engine::Container& container) {
    container.Invoke(*this, &LoadingReadyChecker::InjectBindings);
}

void LoadingReadyChecker::Start() {
    if (!ActionList) {
        throw std::logic_error("LoadingReadyChecker has no action list");
    }
    ActionList->TriggerAll();
    sec = 0;
}

void LoadingReadyChecker::Update() {
    if (closing_ || !ActionList) {
        return;
    }
    sec += GetEngine().GetTime().deltaTime;
    // The time is tested first, so no action is polled during the first 2 seconds. There is no
    // upper limit: an action that never gets ready keeps the overlay open.
    if (sec >= MinimumDuration && ActionList->IsReady()) {
        // The unload is asynchronous and Update may run again before it is done; the flag stops a
        // second Clear and unload.
        closing_ = true;
        // What was waited for is done: a later overlay must not start it again.
        ActionList->Clear();
        GetEngine().Scenes().UnloadAsync(LoadingScene::Name);
    }
}

} // namespace TovixApp
