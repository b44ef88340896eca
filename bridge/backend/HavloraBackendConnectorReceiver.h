#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"

class HavloraBackendConnector;

namespace Havlora {

// The address of the backend's answers: its scene object's name is registered with the native
// backend, and each answer message is handed to the connector. Kept across scene loads.
class HavloraBackendConnectorReceiver : public engine::Component {
public:
    static constexpr const char* OnConnectionSuccessMessage = "OnConnectionSuccess";
    static constexpr const char* OnConnectionFailedMessage = "OnConnectionFailed";
    static constexpr const char* OnMagicLinkReceivedMessage = "OnMagicLinkReceived";
    static constexpr const char* OnExternalDataAppSyncMessage = "OnExternalDataAppSync";

    explicit HavloraBackendConnectorReceiver(
        std::shared_ptr<HavloraBackendConnector> backendConnector = nullptr);

    // Registers this object's name with the backend once both the connector and the object are there.
    void InjectBindings(std::shared_ptr<HavloraBackendConnector> backendConnector);

protected:
    void Awake() override;

private:
    void RegisterModuleName();
    // Without a connector the answer has nowhere to go: logged and dropped.
    HavloraBackendConnector* Connector(const char* message) const;

    std::shared_ptr<HavloraBackendConnector> backendConnector_;
    bool awake_ = false;
};

} // namespace Havlora
