/*
 * Wires the progress, settings and profile services together as recipes, each resolving its
 * collaborators from the container when first asked for. Because nothing is resolved while
 * binding, the order of the bindings here is free: the progress store names the local store before
 * that one is bound. Singles are shared between their users, so the local store and the profile
 * transfer work through the same converter and the same game-data saver.
 */
#include "app/composition/TovixCoreInstaller.h"

#include <memory>
#include <string>
#include <vector>

#include "bridge/ar/ARItem.h"
#include "bridge/backend/IConnectionStatus.h"
#include "bridge/pictures/IPictureLoader.h"
#include "bridge/profiles/ProfileFinder.h"
#include "core/logging/Logger.h"
#include "engine/container/Container.h"
#include "game/progress/GameData.h"
#include "game/progress/GameProgress.h"
#include "game/progress/GameProgressConverter.h"
#include "game/progress/LevelConfigurationList.h"
#include "game/progress/ResourcesBank.h"
#include "game/progress/UnlockedItemsComputer.h"
#include "game/progress/WorldConfigRepository.h"
#include "game/stores/GameDataUtilsSave.h"
#include "game/stores/GameProgressStore.h"
#include "game/stores/IExternalAppDataStore.h"
#include "game/stores/LocalGameProgressStore.h"
#include "game/stores/LocalProfileSaveUtils.h"
#include "game/stores/ProfileDataTransferUtils.h"
#include "game/stores/ProfilePersistentDataManager.h"
#include "game/stores/VessaPrefs.h"

namespace {

using namespace Havlora;
using engine::Container;

// The ids of every item of the game save, read when a transfer needs them; none while the
// game-save facade does not exist.
std::vector<std::string> GameSaveItemIDs() {
    // Built anew at each call, so the ids follow the bank's current content. Empty slots in the
    // bank are skipped, and without a bank the list is empty.
    std::vector<std::string> ids;
    if (auto* bank = ResourcesBank::Instance()) {
        for (const auto& item : bank->GetAllARItems()) {
            if (item != nullptr) {
                ids.push_back(item->ID());
            }
        }
    }
    return ids;
}

} // namespace

void TovixCoreInstaller::InstallBindings(engine::Engine& engine, engine::Container& container) const {
    // The recipes keep this plain pointer and may run long after this call, so the engine has to
    // outlive the container's use of them.
    engine::Engine* owner = &engine;
    // Joins the store on the backend, the connection status and the local store, the last of which
    // is bound just below.
    container.BindSingle<IGameProgressStore>([](const Container& c) {
        return std::make_shared<GameProgressStore>(c.Resolve<IExternalAppDataStore<GameProgress>>(),
                                                   c.Resolve<IConnectionStatus>(),
                                                   c.Resolve<LocalGameProgressStore>());
    });
    container.BindSingle<LocalGameProgressStore>([](const Container& c) {
        return std::make_shared<LocalGameProgressStore>(
            c.Resolve<IPersistentPrefs>(), c.Resolve<IGameDataUtilsSave<GameData>>(),
            c.Resolve<GameProgressConverter>(), c.Resolve<ILogger>());
    });
    // The converter and the unlocked-items computer both resolve WorldConfigRepository and get the
    // same instance, so they work from one world configuration.
    container.BindSingle<GameProgressConverter>([](const Container& c) {
        return std::make_shared<GameProgressConverter>(c.Resolve<WorldConfigRepository>(),
                                                       c.Resolve<UnlockedItemsComputer>());
    });
    // The app saves one kind of game data, so the open binding is the one for GameData.
    container.BindSingle<IGameDataUtilsSave<GameData>>(
        [owner](const Container&) { return std::make_shared<GameDataUtilsSave<GameData>>(*owner); });
    // One settings store serves the local progress, the per-profile data and the local profiles.
    container.BindSingle<IPersistentPrefs>(
        [owner](const Container&) { return std::make_shared<VessaPrefs>(*owner); });
    container.BindSingle<ProfilePersistentDataManager>([](const Container& c) {
        // GameSaveItemIDs is handed over as a function, not called here, so the ids are not fixed
        // at the time the manager is made.
        return std::make_shared<ProfilePersistentDataManager>(c.Resolve<IPersistentPrefs>(), GameSaveItemIDs);
    });
    container.BindSingle<UnlockedItemsComputer>([](const Container& c) {
        return std::make_shared<UnlockedItemsComputer>(c.Resolve<WorldConfigRepository>());
    });
    // The end of the dependency chain: it needs just the level list, which is dereferenced at once
    // and so must be bound before the first request.
    container.BindSingle<WorldConfigRepository>([](const Container& c) {
        return std::make_shared<WorldConfigRepository>(*c.Resolve<const LevelConfigurationList>());
    });
    // The widest recipe: its first request also makes whichever of the stores, the converter and
    // the managers below it do not exist yet.
    container.BindSingle<ProfileDataTransferUtils>([](const Container& c) {
        return std::make_shared<ProfileDataTransferUtils>(
            c.Resolve<LocalProfileSaveUtils>(), c.Resolve<IGameDataUtilsSave<GameData>>(),
            c.Resolve<GameProgressConverter>(), c.Resolve<IGameProgressStore>(),
            c.Resolve<ProfilePersistentDataManager>(), c.Resolve<ProfileFinder>());
    });
    container.BindSingle<LocalProfileSaveUtils>([](const Container& c) {
        return std::make_shared<LocalProfileSaveUtils>(c.Resolve<IPictureLoader>(),
                                                       c.Resolve<IPersistentPrefs>());
    });
}
