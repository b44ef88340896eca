/*
 * Callbacks through which a component hears about the toothbrush's connection, discovery, power,
 * scanning and zones.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "bridge/native/NativePayloads.h"

namespace Havlora {

// The connected toothbrush, fed by PluginEventListener::AddListener.
class INativeUlvoEventsInterface {
public:
    virtual ~INativeUlvoEventsInterface() = default;

    // A BluetoothConnectionState number.
    virtual void OnUlvoConnectionState(std::int32_t State) = 0;
    virtual void OnUlvoDeviceFound(const ToothbrushResult& Result) = 0;
    virtual void OnUlvoPowerStateUpdate(bool Value) = 0;
    // True when a scan has started, false when it has stopped.
    virtual void OnUlvoScanStateUpdate(bool Value) = 0;
    // The list lives only as long as the call, so copy what must be kept.
    virtual void OnUlvoToothbrushZoneUpdate(const std::vector<UlvoZoneData>& Values) = 0;
};

} // namespace Havlora
