#pragma once

#include <memory>
#include <optional>

#include "game/progress/GameData.h"
#include "game/progress/GameProgress.h"
#include "game/stores/IGameDataUtilsSave.h"

namespace Havlora {

class GameProgressConverter;
class LocalGameProgressStore;
class Profile;
class ProfilePersistentDataManager;

// Reads a local game-data file as progress and deletes it, so each file is moved only once.
class LocalProgressRetriever {
public:
    // A file read and not yet deleted; owner null means the offline file.
    struct LocalFile {
        std::shared_ptr<Profile> owner;
        GameProgress progress;
    };

    // The local store is taken and not used.
    void InjectBindings(std::shared_ptr<LocalGameProgressStore> localStore,
                        std::shared_ptr<IGameDataUtilsSave<GameData>> gameDataUtils,
                        std::shared_ptr<const GameProgressConverter> converter,
                        std::shared_ptr<ProfilePersistentDataManager> profileData);

    // None without a file (no profile means the offline file). A file that cannot be read is set
    // aside by the game-data files and reads as none.
    std::optional<GameProgress> RetrieveLocalProgressOfProfile(const std::shared_ptr<Profile>& profile);
    // std::invalid_argument for no profile; an empty progress without a file.
    GameProgress RetrieveLocalProgressOfRemoteProfile(const std::shared_ptr<Profile>& profile);
    // The local profile's file, else the offline file, else an empty progress.
    GameProgress RetrieveLocalProgressOfLocalProfile();

    // The same reads without the deletion, for a mover that deletes only once the progress is
    // kept elsewhere (Delete).
    std::optional<LocalFile> ReadLocalProgressOfProfile(const std::shared_ptr<Profile>& profile);
    std::optional<LocalFile> ReadLocalProgressOfLocalProfile();
    void Delete(const LocalFile& file);
    // Logs that nothing was found.
    static GameProgress EmptyProgress();

private:
    std::shared_ptr<IGameDataUtilsSave<GameData>> Files() const;

    std::shared_ptr<LocalGameProgressStore> localStore_;
    std::shared_ptr<IGameDataUtilsSave<GameData>> gameDataUtils_;
    std::shared_ptr<const GameProgressConverter> converter_;
    std::shared_ptr<ProfilePersistentDataManager> profileData_;
};

} // namespace Havlora
