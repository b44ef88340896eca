/*
 * Chooses between two events from a settings flag kept per profile and the finished-game count,
 * and writes the flag on the first visit. Without a connector the key ends in the id that
 * Profile::GetID gives for a null profile.
 */
#include "app/home/UIFocusFirstGame.h"

#include <string>

#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/profiles/Profile.h"
#include "engine/Engine.h"
#include "game/progress/ResourcesBank.h"
#include "game/stores/ProfilePersistentDataManager.h"

namespace TovixApp {

void UIFocusFirstGame::OnEnable() {
    const HavloraBackendConnector* connector = HavloraBackendConnector::Instance();
    const std::string id =
        connector != nullptr ? connector->CurrentProfileIDOrDefault() : Havlora::Profile::GetID(nullptr);
    const std::string key = Havlora::ProfilePersistentDataManager::FocusStartGameKey + id;
    auto& settings = GetEngine().Settings();
    Havlora::ResourcesBank* bank = Havlora::ResourcesBank::Instance();
    if (settings.GetInt(key) == 1 || (bank != nullptr && bank->NbGamesPlayed() > 0)) {
        OnClassicGame.Raise();
        return;
    }
    // Written before the event, so a handler that enables this component again gets OnClassicGame.
    settings.SetInt(key, 1);
    OnFirstGame.Raise();
}

} // namespace TovixApp
