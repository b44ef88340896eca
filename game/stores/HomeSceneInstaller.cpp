/*
 * Creates the two objects that handle local progress in the home scene, and fills each from the
 * container before binding it, so a throw in Invoke leaves that object unbound. The retriever is
 * already bound when the migration's services are looked up.
 */
#include "game/stores/HomeSceneInstaller.h"

#include <memory>

#include "engine/container/Container.h"
#include "game/progress/GameProgressConverter.h"
#include "game/stores/IGameProgressStore.h"
#include "game/stores/LocalGameProgressStore.h"
#include "game/stores/LocalProgressRetriever.h"
#include "game/stores/ProfilePersistentDataManager.h"
#include "game/stores/ProgressDataMigration.h"

namespace Havlora {

void HomeSceneInstaller::InstallBindings(engine::Container& container) const {
    auto retriever = std::make_shared<LocalProgressRetriever>();
    container.Invoke(*retriever, &LocalProgressRetriever::InjectBindings);
    container.Bind(retriever);

    auto migration = std::make_shared<ProgressDataMigration>();
    container.Invoke(*migration, &ProgressDataMigration::InjectBindings);
    container.Bind(migration);
}

} // namespace Havlora
