#pragma once

#include <memory>
#include <string>

#include "app/startup/LoadingActionList.h"
#include "engine/container/IInjectable.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Queues what the loading overlay waits for and opens the overlay. Its operations are bound to
// the controls and events of the scene that holds it.
class LoadingManager : public engine::Component, public engine::IInjectable {
public:
    void InjectBindings(std::shared_ptr<LoadingActionList> actionList);
    void Inject(const engine::Container& container) override;

    // Each starts one action of its kind at once and queues it. Without a list:
    // std::logic_error.
    void SetActionCamera();
    void SetActionLoadScene(const std::string& scene);
    void SetActionBackendInitialize();

    // Loads the overlay scene additively, asynchronously.
    void LaunchLoadingScene();

    std::shared_ptr<LoadingActionList> ActionList;

private:
    void Queue(std::shared_ptr<LoadingAction> action);
};

} // namespace TovixApp
