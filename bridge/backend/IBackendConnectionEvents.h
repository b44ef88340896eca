/*
 * Declares the events through which listeners learn how connection, account, profile and login
 * requests ended. Each method hands out a sink for connecting a listener, and the interface itself
 * offers no way to raise one. Only the failure event carries a value, the ConnectionErrorID; the
 * others say just that something happened.
 */
#pragma once

#include "bridge/backend/ConnectionErrorID.h"
#include "engine/core/Event.h"

namespace Havlora {

// What the backend's answers turn into. Subscribers connect and hold the subscription; only the
// implementation raises.
class IBackendConnectionEvents {
public:
    IBackendConnectionEvents() = default;
    // Deleting the copy operations also leaves the class without implicit moves.
    IBackendConnectionEvents(const IBackendConnectionEvents&) = delete;
    IBackendConnectionEvents& operator=(const IBackendConnectionEvents&) = delete;
    virtual ~IBackendConnectionEvents() = default;

    virtual engine::Sink<> OnConnection() = 0;
    virtual engine::Sink<> OnActualConnection() = 0;
    virtual engine::Sink<ConnectionErrorID> OnConnectionFailure() = 0;
    virtual engine::Sink<> OnAccountCreated() = 0;
    virtual engine::Sink<> OnAccountDeleted() = 0;
    virtual engine::Sink<> OnProfileCreated() = 0;
    virtual engine::Sink<> OnProfileDeleted() = 0;
    virtual engine::Sink<> OnLogout() = 0;
    virtual engine::Sink<> OnMagicLinkSent() = 0;
    virtual engine::Sink<> OnConnectedFromMagicLink() = 0;
    virtual engine::Sink<> OnAccountCreatedWithSMS() = 0;
    virtual engine::Sink<> OnConnectedWithSMS() = 0;
    virtual engine::Sink<> OnSMSCodeSent() = 0;
};

} // namespace Havlora
