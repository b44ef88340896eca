/*
 * Switches child objects on and off, searches them by name, and adds and removes pointer-event
 * callbacks held in an object's EventTrigger. Both forms of AddListener get the trigger from
 * TriggerOf, which creates it when needed, whereas RemoveListener only looks for one. The
 * CallbackKey ties an added callback to its later removal, so a caller who wants to remove it must
 * keep the key or be able to build it again.
 */
#include "core/utils/GameObjectExtensions.h"

#include "core/logging/MobileDebugView.h"

namespace TovixCore {

namespace {
engine::EventTrigger& TriggerOf(engine::SceneObject& target) {
    if (auto* trigger = target.GetComponent<engine::EventTrigger>()) {
        return *trigger;
    }
    return target.AddComponent<engine::EventTrigger>();
}
} // namespace

void GameObjectExtensions::SetActiveChildrens(const engine::SceneObject& object, bool state) {
    const auto children = object.Children(); // activation callbacks may change the child list
    for (const auto& child : children) {
        child->SetActive(state);
    }
}

engine::SceneObject* GameObjectExtensions::FindInChildren(const engine::SceneObject& object,
                                                          std::string_view name) {
    // A child's whole subtree is searched before its next sibling, so a match deep under the first
    // child wins over the second child itself.
    for (const auto& child : object.Children()) {
        if (child->Name() == name) {
            return child.get();
        }
        if (auto* found = FindInChildren(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

engine::CallbackKey GameObjectExtensions::AddListener(engine::SceneObject& target,
                                                      engine::EventTriggerType eventTriggerType,
                                                      PointerCallback callback) {
    // Taking the key creates the trigger if there is none; the other overload then finds that same
    // trigger.
    const engine::CallbackKey key = TriggerOf(target).NewKey();
    AddListener(target, eventTriggerType, key, std::move(callback));
    return key;
}

void GameObjectExtensions::AddListener(engine::SceneObject& target, engine::EventTriggerType eventTriggerType,
                                       const engine::CallbackKey& key, PointerCallback callback) {
    TriggerOf(target).AddEntry(eventTriggerType).callback.Add(key, std::move(callback));
}

void GameObjectExtensions::RemoveListener(engine::SceneObject& target,
                                          engine::EventTriggerType eventTriggerType,
                                          const engine::CallbackKey& key) {
    auto* trigger = target.GetComponent<engine::EventTrigger>();
    if (trigger == nullptr) {
        return;
    }
    for (const auto& entry : trigger->triggers) {
        if (entry == nullptr || entry->eventID != eventTriggerType) {
            continue;
        }
        // A changed count shows that this entry held the key. The scan stops there, so a key added
        // twice for one event type takes two calls to remove.
        const std::size_t before = entry->callback.Count();
        entry->callback.Remove(key);
        if (entry->callback.Count() != before) {
            return;
        }
    }
}

void GameObjectExtensions::LogMissing(const std::string& objectName, const std::string& typeName) {
    Havlora::MobileDebugView::LogError(objectName + " is trying to access a null component of type " +
                                       typeName);
}

} // namespace TovixCore
