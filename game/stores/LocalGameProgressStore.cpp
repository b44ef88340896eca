/*
 * Splits a local save in two: the converter turns the progress into the record for the encrypted
 * file, while the favourite colour goes to the prefs. A fetch reads both and joins them again.
 */
#include "game/stores/LocalGameProgressStore.h"

#include <stdexcept>
#include <utility>

#include "core/logging/Logger.h"
#include "engine/json/Json.h"
#include "game/progress/GameProgressConverter.h"
#include "game/stores/ProfilePersistentDataManager.h"

namespace Havlora {

LocalGameProgressStore::LocalGameProgressStore(std::shared_ptr<IPersistentPrefs> storage,
                                               std::shared_ptr<IGameDataUtilsSave<GameData>> gameDataUtils,
                                               std::shared_ptr<const GameProgressConverter> converter,
                                               std::shared_ptr<ILogger> logger)
    : localStorage(std::move(storage)), gameDataUtils(std::move(gameDataUtils)),
      converter(std::move(converter)), logger(std::move(logger)) {
    // The last three need this-> because their parameters share the member names and are null
    // after the move; localStorage has no such twin.
    if (localStorage == nullptr || this->gameDataUtils == nullptr || this->converter == nullptr ||
        this->logger == nullptr) {
        throw std::invalid_argument("LocalGameProgressStore: needs prefs, the game-data files, a converter "
                                    "and a logger");
    }
}

GameProgress LocalGameProgressStore::FetchLocalGameProgress(const std::shared_ptr<Profile>& profile) {
    const std::optional<GameData> stored = gameDataUtils->LoadGameData(profile);
    const GameData empty;
    // The converter gets a pointer to the loaded record or to the empty one, never null, and both
    // live until the function returns.
    GameProgress progress = converter->ToGameProgress(stored ? &*stored : &empty);
    logger->Log(LogLevel::Info, "Local data fetch", engine::json::ToJson(progress), {});
    // Set after the conversion, so the prefs' colour replaces whatever the converter left, and a
    // fetched progress always carries one. With no key stored, a fetch gives "yellow", and saving
    // that progress back writes "yellow" under the key.
    progress.FavoriteColor = GetFavoriteColor(profile);
    return progress;
}

void LocalGameProgressStore::SaveLocalGameProgress(const std::shared_ptr<Profile>& profile,
                                                   const GameProgress& progress) {
    // No colour (a progress read straight from a file) leaves the stored one as it is.
    if (progress.FavoriteColor) {
        SetFavoriteColor(profile, *progress.FavoriteColor);
    }
    logger->Log(LogLevel::Info, "Local data save", engine::json::ToJson(progress), {});
    gameDataUtils->SaveGameData(profile, converter->ToGameData(progress));
}

std::string LocalGameProgressStore::GetFavoriteColor(const std::shared_ptr<Profile>& profile) {
    const std::string key = FavoriteColorKey(profile);
    // HasKey is asked first because GetString gives the empty text both for a missing key and for
    // a stored empty text, and only the missing key may fall back to the default.
    return localStorage->HasKey(key) ? localStorage->GetString(key) : DefaultFavoriteColor;
}

void LocalGameProgressStore::SetFavoriteColor(const std::shared_ptr<Profile>& profile,
                                              const std::string& colorName) {
    localStorage->SetString(FavoriteColorKey(profile), colorName);
}

// Reading and writing both take the key from here, so they cannot drift apart. The profile is
// ignored, so a colour set for one profile is what the others read too.
std::string LocalGameProgressStore::FavoriteColorKey(const std::shared_ptr<Profile>&) {
    return ProfilePersistentDataManager::FavoriteColorKey;
}

} // namespace Havlora
