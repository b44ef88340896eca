/*
 * Creates screen objects through the container under a screen root. Both are held weakly and
 * looked up again at each Create, so a factory that outlives either one throws instead of using
 * it.
 */
#include "core/navigation/NavigationPrefabFactory.h"

#include <stdexcept>

#include "engine/container/Container.h"
#include "engine/scene/SceneObject.h"

namespace TovixCore {

NavigationPrefabFactory::NavigationPrefabFactory(engine::Container& container,
                                                 engine::ObjectHandle screenRoot)
    : container_(container.MakeWeakRef()), screenRoot_(std::move(screenRoot)) {}

NavigationPrefabFactory::NavigationPrefabFactory(engine::Container& container)
    : NavigationPrefabFactory(container, container.Resolve<engine::ObjectHandle>(ScreenRootId)->lock()) {}

engine::SceneObject* NavigationPrefabFactory::Create(const engine::Prefab& prefab) {
    engine::Container* container = container_.Get();
    if (container == nullptr) {
        throw std::logic_error("the screens' container is gone");
    }
    auto root = screenRoot_.lock();
    // A destroyed object may still be held in memory, so a successful lock alone is not enough.
    if (!root || root->IsDestroyed()) {
        throw std::logic_error("the screen root is gone");
    }
    return container->InstantiatePrefab(prefab, *root);
}

} // namespace TovixCore
