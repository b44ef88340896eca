/*
 * Prepares the button when enabled and picks one event per click from the connector's state at
 * that moment. Only `firstGame` is carried over from enabling to click, so a game finished in
 * between counts after the next enabling.
 */
#include "app/home/UIButtonConfigWithConnection.h"

#include "bridge/backend/HavloraBackendConnector.h"
#include "core/logging/MobileDebugView.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/progress/ResourcesBank.h"

namespace TovixApp {

void UIButtonConfigWithConnection::OnEnable() {
    auto* button = Object().GetComponent<engine::Button>();
    if (button == nullptr) {
        Havlora::MobileDebugView::LogError(MissingButtonLine);
        return;
    }
    click_ = button->onClick.Connect([this] { OnClick(); });
    const HavloraBackendConnector* connector = HavloraBackendConnector::Instance();
    const bool connected = connector != nullptr && connector->IsConnected();
    // Only the unconnected case writes the flag: a connected account leaves the button as the
    // scene or an earlier enabling set it.
    if (!connected && !ignoreInteractable) {
        button->interactable = isInteractableWithoutBackend;
    }
    Havlora::ResourcesBank* bank = Havlora::ResourcesBank::Instance();
    // Without a bank nothing is known of earlier games, which counts as a first game; with one, 0
    // games gives true and 1 gives false.
    firstGame = bank == nullptr || bank->NbGamesPlayed() <= 0;
}

void UIButtonConfigWithConnection::OnClick() {
    HavloraBackendConnector* connector = HavloraBackendConnector::Instance();
    if (connector == nullptr) {
        (firstGame && !ignoreFirstGame ? OnClickFirstGame : OnClickWithoutConnection).Raise();
        return;
    }
    // With a profile held, connecting again would refresh the profiles and raise the connection
    // events once more for a mere button press.
    if (!connector->IsConnected() && connector->HasParentalConsent()) {
        connector->ConnectOnStart();
    }
    // The state is read again after the connection request. Waiting for consent is tested first
    // and so wins over a held profile; a connection that isn't there yet when the request returns
    // falls to the last branch.
    if (connector->IsWaitingForParentalConsent()) {
        OnClickWaitingForParentalConsent.Raise();
    } else if (connector->IsConnected()) {
        (ignoreIfLocalAccount && connector->IsProfileLocal() ? OnClickWithoutConnection
                                                             : OnClickWithConnection)
            .Raise();
    } else {
        (firstGame && !ignoreFirstGame ? OnClickFirstGame : OnClickWithoutConnection).Raise();
    }
}

} // namespace TovixApp
