#include "game/stores/ProgressDataMigration.h"

#include <stdexcept>
#include <utility>

#include "bridge/profiles/Profile.h"
#include "game/stores/IGameProgressStore.h"

namespace Havlora {

void ProgressDataMigration::InjectBindings(std::shared_ptr<IGameProgressStore> gameProgressStore,
                                           std::shared_ptr<LocalProgressRetriever> localProgress) {
    if (gameProgressStore == nullptr || localProgress == nullptr) {
        throw std::invalid_argument("ProgressDataMigration: needs the progress store and the retriever");
    }
    this->gameProgressStore = std::move(gameProgressStore);
    this->localProgress = std::move(localProgress);
}

GameProgress
ProgressDataMigration::MigrateLocalProgressOfLocalProfile(const std::shared_ptr<Profile>& profile,
                                                          const std::string& favoriteColor) {
    if (localProgress == nullptr) {
        throw std::logic_error("ProgressDataMigration: used before InjectBindings");
    }
    return Migrate(profile, favoriteColor, localProgress->ReadLocalProgressOfLocalProfile());
}

GameProgress
ProgressDataMigration::MigrateLocalProgressOfRemoteProfile(const std::shared_ptr<Profile>& profile,
                                                           const std::string& favoriteColor) {
    if (localProgress == nullptr) {
        throw std::logic_error("ProgressDataMigration: used before InjectBindings");
    }
    if (profile == nullptr) {
        throw std::invalid_argument("ProgressDataMigration::MigrateLocalProgressOfRemoteProfile: profile");
    }
    return Migrate(profile, favoriteColor, localProgress->ReadLocalProgressOfProfile(profile));
}

GameProgress ProgressDataMigration::Migrate(const std::shared_ptr<Profile>& profile,
                                            const std::string& favoriteColor,
                                            std::optional<LocalProgressRetriever::LocalFile> file) {
    GameProgress progress = file ? std::move(file->progress) : LocalProgressRetriever::EmptyProgress();
    if (!progress.FavoriteColor || progress.FavoriteColor->empty()) {
        progress.FavoriteColor = favoriteColor;
    }
    // Writing the file and then deleting it as the source would lose it.
    if (file && gameProgressStore->LocalFileID(profile) == Profile::GetID(file->owner)) {
        return progress;
    }
    gameProgressStore->Save(profile, progress);
    if (file) {
        localProgress->Delete(*file);
    }
    return progress;
}

} // namespace Havlora
