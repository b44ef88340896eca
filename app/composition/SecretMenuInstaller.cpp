/*
 * Binds the testers' progress store as a recipe run on first request, and finds or creates the one
 * frame-rate overlay among the persistent scene objects.
 */
#include "app/composition/SecretMenuInstaller.h"

#include <memory>

#include "app/secret/FpsDrawer.h"
#include "core/logging/Logger.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "game/progress/WorldConfigRepository.h"
#include "game/stores/MockExternalAppDataStore.h"

namespace TovixApp {

void SecretMenuInstaller::InstallBindings(engine::Container& container) const {
    container.BindSingle<Havlora::MockExternalAppDataStore>([](const engine::Container& c) {
        return std::make_shared<Havlora::MockExternalAppDataStore>(
            c.Resolve<Havlora::WorldConfigRepository>(), c.Resolve<Havlora::ILogger>());
    });
}

FpsDrawer& SecretMenuInstaller::InstallOverlay(engine::Engine& engine) const {
    for (const auto& root : engine.Scenes().Persistent().Roots()) {
        if (root->Name() == OverlayName) {
            // Name and component must both match: an object that merely shares the name is passed
            // over.
            if (auto* overlay = root->GetComponent<FpsDrawer>()) {
                return *overlay;
            }
        }
    }
    auto& object = engine.CreateObject(OverlayName);
    // Being kept across loads also puts the object where the search above looks on the next call.
    engine.Scenes().KeepAcrossLoads(object);
    return object.AddComponent<FpsDrawer>();
}

} // namespace TovixApp
