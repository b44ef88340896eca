#pragma once

#include "bridge/backend/ConnectionErrorID.h"
#include "engine/core/Event.h"

namespace Havlora {

// What the backend's answers turn into. Subscribe with Add and leave with Remove.
class IBackendConnectionEvents {
public:
    IBackendConnectionEvents() = default;
    IBackendConnectionEvents(const IBackendConnectionEvents&) = delete;
    IBackendConnectionEvents& operator=(const IBackendConnectionEvents&) = delete;
    virtual ~IBackendConnectionEvents() = default;

    virtual engine::Event<>& OnConnection() = 0;
    virtual engine::Event<>& OnActualConnection() = 0;
    virtual engine::Event<ConnectionErrorID>& OnConnectionFailure() = 0;
    virtual engine::Event<>& OnAccountCreated() = 0;
    virtual engine::Event<>& OnAccountDeleted() = 0;
    virtual engine::Event<>& OnProfileCreated() = 0;
    virtual engine::Event<>& OnProfileDeleted() = 0;
    virtual engine::Event<>& OnLogout() = 0;
    virtual engine::Event<>& OnMagicLinkSent() = 0;
    virtual engine::Event<>& OnConnectedFromMagicLink() = 0;
    virtual engine::Event<>& OnAccountCreatedWithSMS() = 0;
    virtual engine::Event<>& OnConnectedWithSMS() = 0;
    virtual engine::Event<>& OnSMSCodeSent() = 0;
};

} // namespace Havlora
