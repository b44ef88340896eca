#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace Havlora {

// The platform layer under the toothbrush device handler: the connection flag and the calls
// that reach the phone's device side.
class GenericUlvoDeviceHandler : public engine::Component {
public:
    // Toothbrush hardware models.
    enum class HVTBModel : std::int32_t { Unknown = 0, HVTB_A = 1, HVTB_B = 2, HVTB_C = 3, HVTB_D = 4 };

    virtual bool IsUlvoConnected() const { return _IsUlvoConnected; }
    virtual void SetIsUlvoConnected(bool value) { _IsUlvoConnected = value; }

    virtual void InitializeConnection() = 0;
    virtual void LaunchScan() = 0;
    // The toothbrush's advertised name and its hardware address.
    virtual void StartConnection(const std::string& device, const std::string& mac) = 0;
    virtual void StopConnection() = 0;
    virtual bool IsServiceConnected() = 0;
    virtual void ChangeTBName(const std::string& name) = 0;
    virtual void StopToothbrushVibrator() = 0;
    virtual void DisconnectToothbrush() = 0;
    virtual HVTBModel GetCurrentToothbrushModel() = 0;

private:
    bool _IsUlvoConnected = false;
};

} // namespace Havlora
