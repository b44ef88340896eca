/*
 * Adapts the static, engine-keyed functions of GameDataUtils to an interface that callers can
 * hold, turning the profile into its file id on each call. It keeps no record itself: the cache
 * sits in GameDataUtils and is shared by every instance, whatever its T.
 */
#pragma once

#include "bridge/profiles/Profile.h"
#include "game/stores/GameDataUtils.h"
#include "game/stores/IGameDataUtilsSave.h"

namespace Havlora {

// GameDataUtils by profile instead of id text.
template <class T>
class GameDataUtilsSave : public IGameDataUtilsSave<T> {
public:
    explicit GameDataUtilsSave(engine::Engine& engine) : engine_(engine) {}

    void SaveGameData(const std::shared_ptr<Profile>& profile, const T& data) override {
        GameDataUtils::SaveGameData(engine_, data, Profile::GetID(profile));
    }
    std::optional<T> LoadGameData(const std::shared_ptr<Profile>& profile) override {
        return GameDataUtils::LoadGameData<T>(engine_, Profile::GetID(profile));
    }
    bool GameDataFileExists(const std::shared_ptr<Profile>& profile) override {
        return GameDataUtils::GameDataFileExists(engine_, Profile::GetID(profile));
    }
    void NukeGameData(const std::shared_ptr<Profile>& profile) override {
        GameDataUtils::NukeGameData(engine_, Profile::GetID(profile));
    }

private:
    // Held by reference, so the engine must outlive this object.
    engine::Engine& engine_;
};

} // namespace Havlora
