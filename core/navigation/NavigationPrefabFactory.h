#pragma once

#include "engine/Forward.h"
#include "engine/container/IFactory.h"
#include "engine/core/Weakable.h"
#include "engine/scene/Prefab.h"

namespace TovixCore {

// Makes screen objects from their templates under the flow's screen root, injected by the
// container as they are made, so a screen's controller has its services from its first call.
class NavigationPrefabFactory : public engine::IFactory<const engine::Prefab&, engine::SceneObject*> {
public:
    // The id the screen root is bound under in the container.
    static constexpr const char* ScreenRootId = "NavigationRoot";

    NavigationPrefabFactory(engine::Container& container, engine::ObjectHandle screenRoot);
    // The screen root bound under ScreenRootId.
    explicit NavigationPrefabFactory(engine::Container& container);

    // Null for an empty template. std::logic_error once the container or the root is gone.
    engine::SceneObject* Create(const engine::Prefab& prefab) override;

private:
    engine::WeakRef<engine::Container> container_;
    engine::ObjectHandle screenRoot_;
};

} // namespace TovixCore
