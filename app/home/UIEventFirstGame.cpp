/*
 * Reads the connector and the finished-game count once, at start, to choose between two events.
 */
#include "app/home/UIEventFirstGame.h"

#include "bridge/backend/HavloraBackendConnector.h"
#include "game/progress/ResourcesBank.h"

namespace TovixApp {

void UIEventFirstGame::Start() {
    const HavloraBackendConnector* connector = HavloraBackendConnector::Instance();
    connected = connector != nullptr && connector->IsConnected();
    Havlora::ResourcesBank* bank = Havlora::ResourcesBank::Instance();
    // A missing bank counts as no game played.
    const bool played = bank != nullptr && bank->NbGamesPlayed() > 0;
    (played && connected ? OnClassicGame : OnFirstGame).Raise();
}

} // namespace TovixApp
