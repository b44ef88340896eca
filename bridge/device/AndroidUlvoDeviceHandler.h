#pragma once

#include <string>
#include <string_view>

#include "bridge/device/GenericUlvoDeviceHandler.h"
#include "platform/java/JavaObject.h"

namespace Havlora {

// Each platform call is one call on the phone's Java device handler. Until that object was
// fetched (or when the phone gave none) every call does nothing and the service reads as not
// connected. Failures of the Java side reach the caller.
class AndroidUlvoDeviceHandler : public GenericUlvoDeviceHandler {
public:
    static constexpr std::string_view AndroidApiProviderClassname = "com.havlora.vessa.wrapper.ApiProvider";

    // Static "getUlvoDeviceHandler"() on the provider class; the result is kept in Toothbrush_.
    void InitializeConnection() override;
    // "ConnectToModel"(2).
    void LaunchScan() override;
    // "ConnectToothbrush"(name, address).
    void StartConnection(const std::string& device, const std::string& mac) override;
    // "Stop"().
    void StopConnection() override;
    // "isServiceConnected"().
    bool IsServiceConnected() override;
    // "RenameToothbrush"(name).
    void ChangeTBName(const std::string& name) override;
    // "StopToothbrush"().
    void StopToothbrushVibrator() override;
    // "DisconnectTB"().
    void DisconnectToothbrush() override;
    // Raises TovixCore::NotImplementedError.
    HVTBModel GetCurrentToothbrushModel() override;

    // The Java device handler; null until InitializeConnection.
    static const platform::JavaObject& Toothbrush() { return Toothbrush_; }
    // Lets go of the Java device handler, so it does not outlive the phone that made it.
    static void ReleaseToothbrush() { Toothbrush_ = {}; }

private:
    static inline platform::JavaObject Toothbrush_;
};

} // namespace Havlora
