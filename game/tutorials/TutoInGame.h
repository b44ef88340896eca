#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/container/IInjectable.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace Havlora {

class IGameProgressStore;
class IProfilesProvider;
class ProfilePersistentDataManager;
struct GameProgress;

// Opens the paged in-game help where help can be shown (pause menu, world map, end of a game):
// decides from the profile's flags and progress whether the help is due, makes it and records
// that it was seen.
class TutoInGame : public engine::Component, public engine::IInjectable {
public:
    // Global switch written by the secret menu: 1 turns every help off but the forced ones.
    static constexpr const char* GlobalTutoDisplayKey = "tutoDisplay";
    static constexpr const char* MissingTemplateMessage = "The Object you want to instantiate is null";
    static constexpr const char* PauseTutoEvent = "Pause_Tuto";

    // The normal help, and the one for a child who has already played (none when empty).
    engine::Prefab tuto;
    engine::Prefab tutoSecond;
    bool tutoMap = false;
    bool tutoGameEnd = false;
    // Shown whatever the flags say (a help button).
    bool tutoTotal = false;
    // On the debrief screen the normal help is always the one shown.
    bool debriefScreen = false;

    engine::Event<> OnOpenTuto;
    // Raised when the help is not due, or when the child closes it to play.
    engine::Event<> OnCloseTuto;

    void Inject(const engine::Container& container) override;
    void InjectBindings(std::shared_ptr<ProfilePersistentDataManager> prefs,
                        std::shared_ptr<const IProfilesProvider> profiles,
                        std::shared_ptr<IGameProgressStore> progressStore);

    // std::logic_error before injection.
    void LaunchManualy();

    // Set by the last launch.
    const std::string& ProfileID() const { return profileID; }
    bool HasAlreadyPlayedGame() const { return hasAlreadyPlayedGame; }

protected:
    void Update() override;

private:
    bool CanDisplayTuto(const GameProgress& progress);
    bool CheckIfMapTutosIsViewed(const GameProgress& progress);
    bool CheckIfEndBrushTuto(const GameProgress& progress);
    void SaveViewedTuto();
    void MakeTutorial(const engine::Prefab& prefab);
    void SendPauseTutoEvent() const;
    // The holders of closed copies are removed, so shown helps leave nothing behind.
    void ForgetClosedCopies();

    std::string profileID;
    bool hasAlreadyPlayedGame = false;
    std::shared_ptr<ProfilePersistentDataManager> profilePrefs;
    std::shared_ptr<const IProfilesProvider> profilesProvider;
    std::shared_ptr<IGameProgressStore> gameProgressStore;
    // A root per copy made, which templates are built under.
    std::vector<engine::ObjectHandle> holders_;
};

} // namespace Havlora
