#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/progress/GameProgress.h"
#include "game/stores/LocalProgressRetriever.h"

namespace Havlora {

class IGameProgressStore;
class Profile;

// Moves a local game-data file's progress into the progress store of a profile, merged with what
// the store already holds for it. The file is deleted only once the store kept the progress, and
// left alone when the store would write that same file. Without a file nothing is written.
class ProgressDataMigration {
public:
    // The progress of two phones as one child's: diamonds and per-world finished-game counters
    // added (they count different games), masks, backgrounds and shop items united without
    // repeats, the account's colour kept when it has one.
    static GameProgress Merge(GameProgress account, const GameProgress& offline);

    void InjectBindings(std::shared_ptr<IGameProgressStore> gameProgressStore,
                        std::shared_ptr<LocalProgressRetriever> localProgress);

    // The local profile's file, else the offline file; an empty colour takes favoriteColor. Gives
    // back the progress the profile now has.
    GameProgress MigrateLocalProgressOfLocalProfile(const std::shared_ptr<Profile>& profile,
                                                    const std::string& favoriteColor);
    // The profile's own file.
    GameProgress MigrateLocalProgressOfRemoteProfile(const std::shared_ptr<Profile>& profile,
                                                     const std::string& favoriteColor);

private:
    GameProgress Migrate(const std::shared_ptr<Profile>& profile, const std::string& favoriteColor,
                         std::optional<LocalProgressRetriever::LocalFile> file);

    std::shared_ptr<IGameProgressStore> gameProgressStore;
    std::shared_ptr<LocalProgressRetriever> localProgress;
};

} // namespace Havlora
