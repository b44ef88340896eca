/*
 * Raises at most one of three events per enable, from the connector's state and four scene flags.
 * A connected profile is settled first and returns, so the account list is read only when none is
 * connected.
 */
#include "app/home/UIDisableWithoutBackend.h"

#include "bridge/backend/HavloraBackendConnector.h"
#include "engine/Engine.h"

namespace TovixApp {

void UIDisableWithoutBackend::OnEnable() {
    const HavloraBackendConnector* connector = HavloraBackendConnector::Instance();
    if (connector != nullptr && connector->IsConnected()) {
        const bool local = connector->IsProfileLocal();
        if (local && ignoreIfLocalAccount) {
            onOffline.Raise();
            return;
        }
        // With neither flag set both kinds pass; with only exclusifForLocalAccount set, a remote
        // profile raises nothing.
        const bool exclusive = exclusifForLocalAccount || exclusifForExternalAccount;
        if (!exclusive || (local ? exclusifForLocalAccount : exclusifForExternalAccount)) {
            onBackend.Raise();
        }
        return;
    }
    if (checkIfNoAccount && connector != nullptr) {
        const auto profiles = connector->Profiles();
        if (profiles && profiles->empty()) {
            GetEngine().Report(engine::Severity::Info, "onNoAccount");
            onNoAccount.Raise();
            return;
        }
    }
    onOffline.Raise();
}

} // namespace TovixApp
