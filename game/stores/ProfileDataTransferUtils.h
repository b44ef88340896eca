#pragma once

#include <memory>
#include <string>

#include "game/progress/GameData.h"
#include "game/progress/GameProgress.h"
#include "game/stores/IGameDataUtilsSave.h"

namespace Havlora {

class GameProgressConverter;
class IGameProgressStore;
class LocalProfileSaveUtils;
class Profile;
class ProfileFinder;
class ProfilePersistentDataManager;

// Moves a child's settings keys and progress from one profile id to another, as when an offline
// child gets an account or logs in.
class ProfileDataTransferUtils {
public:
    ProfileDataTransferUtils(std::shared_ptr<LocalProfileSaveUtils> localProfileSave,
                             std::shared_ptr<IGameDataUtilsSave<GameData>> gameDataUtils,
                             std::shared_ptr<const GameProgressConverter> progressConverter,
                             std::shared_ptr<IGameProgressStore> gameProgressStore,
                             std::shared_ptr<ProfilePersistentDataManager> profileData,
                             std::shared_ptr<const ProfileFinder> profileFinder);

    // Equal ids do nothing: the progress would be saved and then deleted as the source.
    void TransferSaveDataBetween(const std::string& fromProfileID, const std::string& toProfileID);

    // No profile for "offlinedata" and for an id the profile list lacks; the offline local profile
    // (null when none is recorded) for the local profile's id.
    std::shared_ptr<Profile> GetProfileOrLocal(const std::string& profileID);
    // Saves before the source's file is deleted; nothing happens when the target store would
    // write the source's own file.
    void TransferGameProgress(const std::shared_ptr<Profile>& fromProfile,
                              const std::shared_ptr<Profile>& toProfile);
    // A remote profile from the progress store; the local profile or none straight from its file,
    // with no favourite colour.
    GameProgress LoadGameDataFromCorrectPlace(const std::shared_ptr<Profile>& profile);
    // Deletes the local file of the local profile or of no profile.
    void ClearGameDataIfNecessary(const std::shared_ptr<Profile>& profile);
    static bool IsProfileLocal(const std::shared_ptr<Profile>& profile);

private:
    std::shared_ptr<LocalProfileSaveUtils> localProfileSave;
    std::shared_ptr<IGameDataUtilsSave<GameData>> gameDataUtils;
    std::shared_ptr<const GameProgressConverter> progressConverter;
    std::shared_ptr<IGameProgressStore> gameProgressStore;
    std::shared_ptr<ProfilePersistentDataManager> profileData;
    std::shared_ptr<const ProfileFinder> profileFinder;
};

} // namespace Havlora
