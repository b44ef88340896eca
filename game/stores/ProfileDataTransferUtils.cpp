/*
 * Moves the data of one profile id to another in two stages: first the settings keys, by id, then
 * the game progress, by profile object. A null profile stands for the offline file throughout.
 * Progress is read from the progress store for a remote source and directly from the local file
 * otherwise, but it is written through the progress store in both cases.
 */
#include "game/stores/ProfileDataTransferUtils.h"

#include <stdexcept>
#include <utility>

#include "bridge/profiles/Profile.h"
#include "bridge/profiles/ProfileFinder.h"
#include "game/progress/GameProgressConverter.h"
#include "game/stores/IGameProgressStore.h"
#include "game/stores/LocalProfileSaveUtils.h"
#include "game/stores/ProfilePersistentDataManager.h"

namespace Havlora {

ProfileDataTransferUtils::ProfileDataTransferUtils(
    std::shared_ptr<LocalProfileSaveUtils> localProfileSave,
    std::shared_ptr<IGameDataUtilsSave<GameData>> gameDataUtils,
    std::shared_ptr<const GameProgressConverter> progressConverter,
    std::shared_ptr<IGameProgressStore> gameProgressStore,
    std::shared_ptr<ProfilePersistentDataManager> profileData,
    std::shared_ptr<const ProfileFinder> profileFinder)
    : localProfileSave(std::move(localProfileSave)), gameDataUtils(std::move(gameDataUtils)),
      progressConverter(std::move(progressConverter)), gameProgressStore(std::move(gameProgressStore)),
      profileData(std::move(profileData)), profileFinder(std::move(profileFinder)) {
    if (this->localProfileSave == nullptr || this->gameDataUtils == nullptr ||
        this->progressConverter == nullptr || this->gameProgressStore == nullptr ||
        this->profileData == nullptr || this->profileFinder == nullptr) {
        throw std::invalid_argument("ProfileDataTransferUtils: a dependency is missing");
    }
}

void ProfileDataTransferUtils::TransferSaveDataBetween(const std::string& fromProfileID,
                                                       const std::string& toProfileID) {
    if (fromProfileID == toProfileID) {
        return;
    }
    // Runs before the ids are turned into profiles, so the settings are moved even when
    // TransferGameProgress then finds nothing to do.
    profileData->TransferPrefsBetween(fromProfileID, toProfileID);
    const auto fromProfile = GetProfileOrLocal(fromProfileID);
    const auto toProfile = GetProfileOrLocal(toProfileID);
    TransferGameProgress(fromProfile, toProfile);
}

std::shared_ptr<Profile> ProfileDataTransferUtils::GetProfileOrLocal(const std::string& profileID) {
    if (profileID == Profile::NoProfileID) {
        return nullptr;
    }
    // The local profile's id is a number, while ids arrive here as text.
    if (profileID == std::to_string(Profile::LocalProfileID)) {
        return localProfileSave->LoadLocalProfile();
    }
    return profileFinder->GetProfileFromID(profileID);
}

void ProfileDataTransferUtils::TransferGameProgress(const std::shared_ptr<Profile>& fromProfile,
                                                    const std::shared_ptr<Profile>& toProfile) {
    // Saving into the source's own file and then clearing it would lose the progress.
    if (IsProfileLocal(fromProfile) &&
        gameProgressStore->LocalFileID(toProfile) == Profile::GetID(fromProfile)) {
        // Returning before the load leaves the file untouched, and the target already reads from
        // it.
        return;
    }
    const GameProgress progress = LoadGameDataFromCorrectPlace(fromProfile);
    // If Save throws, the clearing below is not reached and the source keeps its file.
    gameProgressStore->Save(toProfile, progress);
    ClearGameDataIfNecessary(fromProfile);
}

GameProgress ProfileDataTransferUtils::LoadGameDataFromCorrectPlace(const std::shared_ptr<Profile>& profile) {
    if (!IsProfileLocal(profile)) {
        return gameProgressStore->Fetch(profile);
    }
    const std::optional<GameData> stored = gameDataUtils->LoadGameData(profile);
    // Without readable data the converter gets a null pointer and still has to return a progress,
    // which the transfer then saves to the target.
    return progressConverter->ToGameProgress(stored ? &*stored : nullptr);
}

void ProfileDataTransferUtils::ClearGameDataIfNecessary(const std::shared_ptr<Profile>& profile) {
    // A remote source is left alone: its progress stays in the progress store after the transfer.
    if (IsProfileLocal(profile)) {
        gameDataUtils->NukeGameData(profile);
    }
}

bool ProfileDataTransferUtils::IsProfileLocal(const std::shared_ptr<Profile>& profile) {
    // The null test must come first, as it keeps IsLocal from being called on no profile.
    return profile == nullptr || profile->IsLocal();
}

} // namespace Havlora
