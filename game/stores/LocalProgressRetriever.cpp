/*
 * Turns local game-data files into progress, either leaving the file in place (the Read methods)
 * or deleting it after the read (the Retrieve methods). Every read goes through
 * ReadLocalProgressOfProfile, which pairs the progress with the owner it was read for, so that
 * Delete later hits the same file. InjectBindings has to run first; Files throws until it has.
 */
#include "game/stores/LocalProgressRetriever.h"

#include <stdexcept>
#include <utility>

#include "bridge/profiles/Profile.h"
#include "core/logging/MobileDebugView.h"
#include "game/progress/GameProgressConverter.h"
#include "game/stores/ProfilePersistentDataManager.h"

namespace Havlora {

void LocalProgressRetriever::InjectBindings(std::shared_ptr<LocalGameProgressStore> localStore,
                                            std::shared_ptr<IGameDataUtilsSave<GameData>> gameDataUtils,
                                            std::shared_ptr<const GameProgressConverter> converter,
                                            std::shared_ptr<ProfilePersistentDataManager> profileData) {
    // Checked before the first assignment, so a refused call leaves earlier bindings as they were.
    // The local store may be null.
    if (gameDataUtils == nullptr || converter == nullptr || profileData == nullptr) {
        throw std::invalid_argument("LocalProgressRetriever: needs the game-data files, a converter and the "
                                    "profile data");
    }
    localStore_ = std::move(localStore);
    gameDataUtils_ = std::move(gameDataUtils);
    converter_ = std::move(converter);
    profileData_ = std::move(profileData);
}

std::shared_ptr<IGameDataUtilsSave<GameData>> LocalProgressRetriever::Files() const {
    // This one test covers the converter and the profile data too, because InjectBindings sets
    // them together and the reads call Files before using either.
    if (gameDataUtils_ == nullptr) {
        throw std::logic_error("LocalProgressRetriever: used before InjectBindings");
    }
    return gameDataUtils_;
}

std::optional<LocalProgressRetriever::LocalFile>
LocalProgressRetriever::ReadLocalProgressOfProfile(const std::shared_ptr<Profile>& profile) {
    const auto files = Files();
    if (!files->GameDataFileExists(profile)) {
        return std::nullopt;
    }
    MobileDebugView::LogDebug("Retrieving with an existing local profile");
    const std::optional<GameData> stored = files->LoadGameData(profile);
    if (!stored) {
        // Unreadable: the game-data files reported it and set it aside.
        return std::nullopt;
    }
    LocalFile file{profile, converter_->ToGameProgress(&*stored)};
    // The favourite colour comes from the settings, not from the file. Without a profile there is
    // no id to ask with, so the converter's value stays.
    if (profile != nullptr) {
        file.progress.FavoriteColor = profileData_->GetFavoriteColor(Profile::GetID(profile));
    }
    return file;
}

std::optional<LocalProgressRetriever::LocalFile> LocalProgressRetriever::ReadLocalProgressOfLocalProfile() {
    // Built from the fixed id with blank details, so the file is found even when the settings no
    // longer record a local profile.
    const auto localProfile = std::make_shared<DefaultProfile>(Profile::LocalProfileID, 0, "", nullptr);
    // The offline file is also tried when the local profile's file exists but cannot be read. When
    // this first read succeeds, the offline file is neither read nor deleted.
    if (auto file = ReadLocalProgressOfProfile(localProfile)) {
        return file;
    }
    return ReadLocalProgressOfProfile(nullptr);
}

void LocalProgressRetriever::Delete(const LocalFile& file) {
    Files()->NukeGameData(file.owner);
}

GameProgress LocalProgressRetriever::EmptyProgress() {
    MobileDebugView::LogDebug("Retrieving local progress returned empty");
    return GameProgress{};
}

std::optional<GameProgress>
LocalProgressRetriever::RetrieveLocalProgressOfProfile(const std::shared_ptr<Profile>& profile) {
    auto file = ReadLocalProgressOfProfile(profile);
    if (!file) {
        return std::nullopt;
    }
    Delete(*file);
    return std::move(file->progress);
}

GameProgress
LocalProgressRetriever::RetrieveLocalProgressOfRemoteProfile(const std::shared_ptr<Profile>& profile) {
    if (profile == nullptr) {
        throw std::invalid_argument("LocalProgressRetriever::RetrieveLocalProgressOfRemoteProfile: profile");
    }
    if (auto progress = RetrieveLocalProgressOfProfile(profile)) {
        return std::move(*progress);
    }
    return EmptyProgress();
}

GameProgress LocalProgressRetriever::RetrieveLocalProgressOfLocalProfile() {
    auto file = ReadLocalProgressOfLocalProfile();
    if (!file) {
        return EmptyProgress();
    }
    // The owner inside the result tells which of the two candidate files was read; only that one
    // is deleted.
    Delete(*file);
    return std::move(file->progress);
}

} // namespace Havlora
