#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/progress/GameProgress.h"

namespace Havlora {

class Profile;

// Where a child's progress is kept: the backend for a remote current profile, else the device.
class IGameProgressStore {
public:
    IGameProgressStore() = default;
    IGameProgressStore(const IGameProgressStore&) = delete;
    IGameProgressStore& operator=(const IGameProgressStore&) = delete;
    virtual ~IGameProgressStore() = default;

    virtual GameProgress Fetch(const std::shared_ptr<Profile>& profile) = 0;
    virtual void Save(const std::shared_ptr<Profile>& profile, const GameProgress& appData) = 0;

    // The id of the local game-data file a Save for this profile would write now; none when it
    // goes elsewhere. Lets a mover tell when its source and target are the same file.
    virtual std::optional<std::string> LocalFileID(const std::shared_ptr<Profile>& profile) const {
        (void)profile;
        return std::nullopt;
    }
};

} // namespace Havlora
