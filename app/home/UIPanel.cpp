/*
 * Raises the panel's events in a fixed order: the first-game one, the general one, then the one
 * for the connection state, and on showing also the one for parental consent. The connection is
 * asked afresh each time, while the game count is taken only on showing.
 */
#include "app/home/UIPanel.h"

#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/IBackendService.h"
#include "bridge/backend/IConnectionStatus.h"
#include "engine/container/Container.h"
#include "game/progress/ResourcesBank.h"

namespace Havlora {

void UIPanel::Inject(const engine::Container& container) {
    InjectBindings(container.TryResolve<IConnectionStatus>(), container.TryResolve<IBackendService>());
}

void UIPanel::InjectBindings(std::shared_ptr<IConnectionStatus> connection,
                             std::shared_ptr<IBackendService> backend) {
    connection_ = std::move(connection);
    backend_ = std::move(backend);
}

bool UIPanel::Connected() const {
    // An injected service wins over the connector; with neither, the panel counts as offline.
    const IConnectionStatus* connection =
        connection_ ? connection_.get() : HavloraBackendConnector::Instance();
    if (connection == nullptr || !connection->HasProfile()) {
        return false;
    }
    return !(ignoreIfLocalAccount && connection->IsProfileLocal());
}

void UIPanel::OnEnable() {
    ResourcesBank* bank = ResourcesBank::Instance();
    NbGames = bank != nullptr ? bank->NbGamesPlayed() : 0;
    if (NbGames == 0) {
        OnFirstGameAppear.Raise();
    }
    onPanelAppear.Raise();
    (Connected() ? OnEnableWithConnection : OnEnableWithoutConnection).Raise();
    IBackendService* backend = backend_ ? backend_.get() : HavloraBackendConnector::Instance();
    // Having no backend at all counts as not waiting.
    const bool waiting = backend != nullptr && backend->IsWaitingForParentalConsent();
    (waiting ? OnWaitingForParentalConsent : OnNoWaitingForParentalConsent).Raise();
}

void UIPanel::OnDisable() {
    // Uses the count from the last showing, so the first-game events stay paired even if a game
    // was finished in between.
    if (NbGames == 0) {
        OnFirstGameDisapear.Raise();
    }
    onPanelDisapear.Raise();
    (Connected() ? OnDisableWithConnection : OnDisableWithoutConnection).Raise();
}

} // namespace Havlora
