#pragma once

#include <memory>

#include "game/stores/IExternalAppDataStore.h"
#include "game/stores/IGameProgressStore.h"

namespace Havlora {

class IConnectionStatus;
class LocalGameProgressStore;

// Picks the store at each call by the current profile (not the one passed in): the backend's
// app data for a remote profile, the local file otherwise.
class GameProgressStore final : public IGameProgressStore {
public:
    GameProgressStore(std::shared_ptr<IExternalAppDataStore<GameProgress>> externalAppData,
                      std::shared_ptr<const IConnectionStatus> connectionStatus,
                      std::shared_ptr<LocalGameProgressStore> localProfileData);

    GameProgress Fetch(const std::shared_ptr<Profile>& profile) override;
    void Save(const std::shared_ptr<Profile>& profile, const GameProgress& gameProgress) override;
    std::optional<std::string> LocalFileID(const std::shared_ptr<Profile>& profile) const override;

private:
    std::shared_ptr<IExternalAppDataStore<GameProgress>> externalAppData;
    std::shared_ptr<const IConnectionStatus> connectionStatus;
    std::shared_ptr<LocalGameProgressStore> localProfileData;
};

} // namespace Havlora
