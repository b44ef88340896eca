#pragma once

#include <string>

#include "bridge/device/GenericUlvoDeviceHandler.h"

namespace Havlora {

// Desktop builds have no toothbrush: every call does nothing and the service never connects.
class StandaloneUlvoDeviceHandler : public GenericUlvoDeviceHandler {
public:
    void InitializeConnection() override {}
    void LaunchScan() override {}
    void StartConnection(const std::string&, const std::string&) override {}
    void StopConnection() override {}
    bool IsServiceConnected() override { return false; }
    void ChangeTBName(const std::string&) override {}
    void StopToothbrushVibrator() override {}
    void DisconnectToothbrush() override {}
    // Raises TovixCore::NotImplementedError.
    HVTBModel GetCurrentToothbrushModel() override;
};

} // namespace Havlora
