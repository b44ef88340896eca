#pragma once

#include <memory>
#include <string>

#include "game/progress/GameData.h"
#include "game/progress/GameProgress.h"
#include "game/stores/IGameDataUtilsSave.h"
#include "game/stores/IPersistentPrefs.h"

namespace Havlora {

class GameProgressConverter;
class ILogger;
class Profile;

// The progress of the offline local profile, or of no profile, in its encrypted game-data file;
// the favourite colour, one for every local save, in the global key "FavoriteColor".
class LocalGameProgressStore {
public:
    static constexpr const char* DefaultFavoriteColor = "yellow";

    LocalGameProgressStore(std::shared_ptr<IPersistentPrefs> storage,
                           std::shared_ptr<IGameDataUtilsSave<GameData>> gameDataUtils,
                           std::shared_ptr<const GameProgressConverter> converter,
                           std::shared_ptr<ILogger> logger);

    // No file gives the empty record's progress.
    GameProgress FetchLocalGameProgress(const std::shared_ptr<Profile>& profile);
    void SaveLocalGameProgress(const std::shared_ptr<Profile>& profile, const GameProgress& progress);
    // The key's text when it exists, even empty; DefaultFavoriteColor without it.
    std::string GetFavoriteColor(const std::shared_ptr<Profile>& profile);
    void SetFavoriteColor(const std::shared_ptr<Profile>& profile, const std::string& colorName);
    static std::string FavoriteColorKey(const std::shared_ptr<Profile>& profile);

private:
    std::shared_ptr<IPersistentPrefs> localStorage;
    std::shared_ptr<IGameDataUtilsSave<GameData>> gameDataUtils;
    std::shared_ptr<const GameProgressConverter> converter;
    std::shared_ptr<ILogger> logger;
};

} // namespace Havlora
