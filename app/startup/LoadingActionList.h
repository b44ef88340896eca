#pragma once

#include <memory>
#include <vector>

#include "app/startup/LoadingAction.h"

namespace TovixApp {

// The actions the loading overlay waits for, shared by the scene that queues them and the
// overlay that polls them: one list for the app, bound as a single in the project container.
class LoadingActionList {
public:
    // Every action is ready, checked in order up to the first that is not; an empty list is.
    bool IsReady() const;
    // Starts every action in order; one started before is not started again.
    void TriggerAll();
    void Add(std::shared_ptr<LoadingAction> action);
    void Clear() { actions_.clear(); }

    const std::vector<std::shared_ptr<LoadingAction>>& Actions() const { return actions_; }

private:
    std::vector<std::shared_ptr<LoadingAction>> actions_;
};

} // namespace TovixApp
