#pragma once

#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Havlora {

// Every T on the active objects of the loaded scenes and of the kept objects, in scene order,
// as handles: the steps outlive none of them.
template <class T>
std::vector<engine::ComponentHandle<T>> FindSceneComponents(engine::Engine& engine) {
    std::vector<engine::ComponentHandle<T>> found;
    auto collect = [&](const engine::Scene& scene) {
        for (const auto& root : scene.Roots()) {
            if (root->ActiveSelf() && !root->IsDestroyed()) {
                for (T* component : root->template GetComponentsInChildren<T>()) {
                    found.push_back(component->template WeakFromThis<T>());
                }
            }
        }
    };
    for (const auto& scene : engine.Scenes().Loaded()) {
        collect(*scene);
    }
    collect(engine.Scenes().Persistent());
    return found;
}

// The live ones of a list of handles.
template <class T>
std::vector<T*> LiveComponents(const std::vector<engine::ComponentHandle<T>>& handles) {
    std::vector<T*> live;
    for (const auto& handle : handles) {
        if (auto component = handle.lock(); component && !component->IsDestroyed()) {
            live.push_back(component.get());
        }
    }
    return live;
}

} // namespace Havlora
