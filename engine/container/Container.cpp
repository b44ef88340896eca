#include "engine/container/Container.h"

#include "engine/container/IInjectable.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SceneObject* Container::ResolveObject(const std::string& id) const {
    return Resolve<ObjectHandle>(id)->lock().get();
}

void Container::InjectGameObject(SceneObject& root) const {
    // Copies: an inject method may add components or children.
    auto components = root.Components();
    for (const auto& component : components) {
        if (auto* injectable = dynamic_cast<IInjectable*>(component.get())) {
            injectable->Inject(*this);
        }
    }
    auto children = root.Children();
    for (const auto& child : children) {
        InjectGameObject(*child);
    }
}

SceneObject* Container::InstantiatePrefab(const Prefab& prefab, SceneObject& parent) const {
    if (!prefab) {
        return nullptr;
    }
    // Built under a detached, inactive holder: nothing wakes before it is injected, and the
    // parent's children never show a half-built object.
    auto holder = std::make_shared<SceneObject>(parent.GetEngine(), "(instantiating)");
    holder->position = parent.position;
    holder->SetActive(false);
    SceneObject& made = prefab(*holder);
    if (made.Parent() != holder.get() || holder->Children().size() != 1) {
        throw std::logic_error("a template must build exactly one object under the parent it is given");
    }
    InjectGameObject(made);
    made.SetParent(parent);
    return &made;
}

} // namespace engine
