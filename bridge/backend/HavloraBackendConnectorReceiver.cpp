/*
 * Carries four backend messages arriving at a scene object over to the connector, and gives the
 * connector that object's name so that answers can be addressed to it. The connector may come
 * through the constructor or later through InjectBindings, before or after Awake. Both
 * InjectBindings and Awake end in RegisterModuleName, so whichever completes the pair does the
 * registering.
 */
#include "bridge/backend/HavloraBackendConnectorReceiver.h"

#include "bridge/backend/HavloraBackendConnector.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

namespace Havlora {

HavloraBackendConnectorReceiver::HavloraBackendConnectorReceiver(
    std::shared_ptr<HavloraBackendConnector> backendConnector)
    : backendConnector_(std::move(backendConnector)) {}

void HavloraBackendConnectorReceiver::InjectBindings(
    std::shared_ptr<HavloraBackendConnector> backendConnector) {
    backendConnector_ = std::move(backendConnector);
    RegisterModuleName();
}

void HavloraBackendConnectorReceiver::Awake() {
    awake_ = true;
    GetEngine().Scenes().KeepAcrossLoads(Object());
    // The handlers look the connector up when a message arrives, so one injected after Awake is
    // used without registering the messages again.
    RegisterMessage(OnConnectionSuccessMessage, [this](const std::string& payload) {
        if (auto* connector = Connector(OnConnectionSuccessMessage)) {
            connector->OnConnectionSuccess(payload);
        }
    });
    RegisterMessage(OnConnectionFailedMessage, [this](const std::string& payload) {
        if (auto* connector = Connector(OnConnectionFailedMessage)) {
            connector->OnConnectionFailed(payload);
        }
    });
    RegisterMessage(OnMagicLinkReceivedMessage, [this](const std::string&) {
        if (auto* connector = Connector(OnMagicLinkReceivedMessage)) {
            connector->OnMagicLinkReceived();
        }
    });
    RegisterMessage(OnExternalDataAppSyncMessage, [this](const std::string& payload) {
        if (auto* connector = Connector(OnExternalDataAppSyncMessage)) {
            connector->OnExternalDataAppSync(payload);
        }
    });
    RegisterModuleName();
}

// Does nothing until Awake has run and a connector is held. A connector injected later gets the
// name again.
void HavloraBackendConnectorReceiver::RegisterModuleName() {
    if (awake_ && backendConnector_ != nullptr) {
        backendConnector_->SetModuleName(Object().Name());
    }
}

// The pointer is borrowed, since backendConnector_ keeps ownership, and callers must test it for
// null.
HavloraBackendConnector* HavloraBackendConnectorReceiver::Connector(const char* message) const {
    if (backendConnector_ == nullptr) {
        MobileDebugView::LogError(std::string("HavloraBackendConnectorReceiver: no backend connector, ") +
                                  message + " dropped");
    }
    return backendConnector_.get();
}

} // namespace Havlora
