/*
 * Keeps a scene's root list and each root's link back to its scene in step, telling the engine
 * about each change.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SceneObject& Scene::CreateObject(std::string name) {
    auto object = std::make_shared<SceneObject>(engine_, std::move(name));
    // Taken before the move, which leaves `object` empty.
    SceneObject& ref = *object;
    Adopt(std::move(object));
    return ref;
}

void Scene::Adopt(std::shared_ptr<SceneObject> root) {
    root->scene_ = this;
    roots_.push_back(std::move(root));
    engine_.HierarchyChanged();
}

std::shared_ptr<SceneObject> Scene::Release(const SceneObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.end()) {
        return nullptr;
    }
    // This copy keeps the object alive once the list lets go of it.
    auto kept = *it;
    roots_.erase(it);
    kept->scene_ = nullptr;
    engine_.HierarchyChanged();
    return kept;
}

} // namespace engine
