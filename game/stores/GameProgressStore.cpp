/*
 * Routes each fetch and save of progress to one of two stores, asking the connection status anew
 * on each call, so one object keeps working when the current profile changes between remote and
 * local. The profile passed in is handed on and has no part in the choice. LocalFileID makes the
 * same test, so its answer holds only until that status changes.
 */
#include "game/stores/GameProgressStore.h"

#include <stdexcept>
#include <utility>

#include "bridge/backend/IConnectionStatus.h"
#include "game/stores/LocalGameProgressStore.h"

namespace Havlora {

GameProgressStore::GameProgressStore(std::shared_ptr<IExternalAppDataStore<GameProgress>> externalAppData,
                                     std::shared_ptr<const IConnectionStatus> connectionStatus,
                                     std::shared_ptr<LocalGameProgressStore> localProfileData)
    : externalAppData(std::move(externalAppData)), connectionStatus(std::move(connectionStatus)),
      localProfileData(std::move(localProfileData)) {
    // The members are tested through this because the parameters of the same names have been moved
    // from and are null by now.
    if (this->externalAppData == nullptr || this->connectionStatus == nullptr ||
        this->localProfileData == nullptr) {
        throw std::invalid_argument("GameProgressStore: needs both stores and the connection status");
    }
}

GameProgress GameProgressStore::Fetch(const std::shared_ptr<Profile>& profile) {
    if (connectionStatus->IsProfileRemote()) {
        return externalAppData->Fetch(profile);
    }
    return localProfileData->FetchLocalGameProgress(profile);
}

void GameProgressStore::Save(const std::shared_ptr<Profile>& profile, const GameProgress& gameProgress) {
    if (connectionStatus->IsProfileRemote()) {
        externalAppData->Save(profile, gameProgress);
        return;
    }
    localProfileData->SaveLocalGameProgress(profile, gameProgress);
}

std::optional<std::string> GameProgressStore::LocalFileID(const std::shared_ptr<Profile>& profile) const {
    if (connectionStatus->IsProfileRemote()) {
        return std::nullopt;
    }
    return Profile::GetID(profile);
}

} // namespace Havlora
