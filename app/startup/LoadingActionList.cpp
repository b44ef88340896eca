/*
 * Keeps the actions in the order they were queued, and polls and starts them in that order. An
 * action stays listed after it is ready, until Clear.
 */
#include "app/startup/LoadingActionList.h"

#include <stdexcept>
#include <utility>

namespace TovixApp {

bool LoadingActionList::IsReady() const {
    for (const auto& action : actions_) {
        if (!action->IsReady()) {
            return false;
        }
    }
    return true;
}

void LoadingActionList::TriggerAll() {
    // A copy: an action's start may queue another.
    const auto actions = actions_;
    for (const auto& action : actions) {
        action->Trigger();
    }
}

void LoadingActionList::Add(std::shared_ptr<LoadingAction> action) {
    // Refused here, because IsReady and TriggerAll call through the pointers unchecked.
    if (!action) {
        throw std::invalid_argument("LoadingActionList: no action to add");
    }
    actions_.push_back(std::move(action));
}

} // namespace TovixApp
