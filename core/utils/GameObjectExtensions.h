#pragma once

#include <string_view>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/utils/TypeName.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventTrigger.h"

namespace TovixCore {

// Component lookups that run an action on what they find, and pointer-event listeners.
// The single-result lookups return the component found, or null after logging
// "<object> is trying to access a null component of type <T>" without running the action.
class GameObjectExtensions {
public:
    template <class T>
    using Action = std::function<void(T&)>;
    using PointerCallback = engine::EventTrigger::Callback;

    GameObjectExtensions() = delete;

    // The receiver's own object.
    template <class T>
    static T* DoWithComponent(const engine::SceneObject& receiver, const Action<T>& action) {
        return Use(receiver, receiver.GetComponent<T>(), action);
    }
    template <class T>
    static T* DoWithComponent(const engine::Component& receiver, const Action<T>& action) {
        return DoWithComponent<T>(receiver.Object(), action);
    }

    // The receiver's object, then its active descendants, depth first.
    template <class T>
    static T* DoWithComponentInChildren(const engine::SceneObject& receiver, const Action<T>& action) {
        return Use(receiver, receiver.GetComponentInChildren<T>(), action);
    }
    template <class T>
    static T* DoWithComponentInChildren(const engine::Component& receiver, const Action<T>& action) {
        return DoWithComponentInChildren<T>(receiver.Object(), action);
    }

    // The receiver's object, then its ancestors.
    template <class T>
    static T* DoWithComponentInParent(const engine::Component& receiver, const Action<T>& action) {
        return Use(receiver.Object(), receiver.Object().GetComponentInParent<T>(), action);
    }

    // Searching from the receiver's object and then from each ancestor in turn finds, first of
    // all, what a search of the object and its ancestors finds, so that search is done once.
    template <class T>
    static T* DoWithComponentInParents(const engine::SceneObject& receiver, const Action<T>& action) {
        return Use(receiver, receiver.GetComponentInParent<T>(), action);
    }
    template <class T>
    static T* DoWithComponentInParents(const engine::Component& receiver, const Action<T>& action) {
        return DoWithComponentInParents<T>(receiver.Object(), action);
    }

    // Per direct child, in child order: the first T on that child or its active descendants.
    // Children without one are skipped silently.
    template <class T>
    static void DoWithComponentsInChildren(const engine::SceneObject& receiver, const Action<T>& action) {
        const auto children = receiver.Children(); // the action may add or remove children
        for (const auto& child : children) {
            if (T* found = child->GetComponentInChildren<T>()) {
                action(*found);
            }
        }
    }
    template <class T>
    static void DoWithComponentsInChildren(const engine::Component& receiver, const Action<T>& action) {
        DoWithComponentsInChildren<T>(receiver.Object(), action);
    }

    // Every direct child takes the state; the object itself keeps its own.
    static void SetActiveChildrens(const engine::SceneObject& object, bool state);
    // The first object below this one with that name, depth first, hidden ones too; null for none.
    static engine::SceneObject* FindInChildren(const engine::SceneObject& object, std::string_view name);

    // Appends a new trigger entry of that type holding the callback, adding the trigger component
    // when missing. Every call makes a new entry. The returned key removes the callback again.
    static engine::CallbackKey AddListener(engine::SceneObject& target,
                                           engine::EventTriggerType eventTriggerType,
                                           PointerCallback callback);
    // The same under a key of the caller's (e.g. engine::CallbackKey::Of(this, &Owner::OnClick)).
    static void AddListener(engine::SceneObject& target, engine::EventTriggerType eventTriggerType,
                            const engine::CallbackKey& key, PointerCallback callback);
    // Removes the callback from the first entry of that type that holds it; other entries keep
    // theirs. Nothing happens without a trigger component or such an entry.
    static void RemoveListener(engine::SceneObject& target, engine::EventTriggerType eventTriggerType,
                               const engine::CallbackKey& key);

private:
    template <class T>
    static T* Use(const engine::SceneObject& receiver, T* found, const Action<T>& action) {
        if (found == nullptr) {
            LogMissing(receiver.Name(), ShortTypeName<T>());
            return nullptr;
        }
        action(*found);
        return found;
    }

    static void LogMissing(const std::string& objectName, const std::string& typeName);
};

} // namespace TovixCore
