#pragma once

#include <memory>
#include <optional>

namespace Havlora {

class Profile;

// A profile's encrypted game-data file; no profile means the offline file.
template <class T>
class IGameDataUtilsSave {
public:
    virtual ~IGameDataUtilsSave() = default;
    virtual void SaveGameData(const std::shared_ptr<Profile>& profile, const T& data) = 0;
    virtual std::optional<T> LoadGameData(const std::shared_ptr<Profile>& profile) = 0;
    virtual bool GameDataFileExists(const std::shared_ptr<Profile>& profile) = 0;
    virtual void NukeGameData(const std::shared_ptr<Profile>& profile) = 0;
};

} // namespace Havlora
