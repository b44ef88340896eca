#pragma once

#include <memory>
#include <string>

#include "game/progress/GameProgress.h"
#include "game/stores/LocalProgressRetriever.h"

namespace Havlora {

class IGameProgressStore;
class Profile;

// Moves a local game-data file's progress into the progress store of a profile. The file is
// deleted only once the store kept the progress, and left alone when the store would write that
// same file.
class ProgressDataMigration {
public:
    void InjectBindings(std::shared_ptr<IGameProgressStore> gameProgressStore,
                        std::shared_ptr<LocalProgressRetriever> localProgress);

    // The local profile's file, else the offline file; an empty colour takes favoriteColor.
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
