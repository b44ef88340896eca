#pragma once

// Class-wide events, raised by the live handler from the receiver's device events.
//   event                  raised on                               listened to by
//   OnUlvoScanUpdate       every device found                      UlvoController, GenerateUlvoButtons
//   OnUlvoConnected        connection state ACTIVE                 UlvoController
//   OnUlvoDisconnected     connection state TERMINATED             UlvoController
//   OnUlvoStartRunning     power state on                          UlvoBrushing, UIUlvoVibratorState,
//                                                                  UIUlvoBrushingState
//   OnUlvoStopRunning      power state off                         (the same three)
//   OnUlvoRawDetectedZone  every zone message                      UIUlvoBrushingState, UIUlvoPositionState
//   OnUlvoDetectedZone     every zone message, after the filter    UlvoBrushing

#include <cstdint>
#include <string>
#include <vector>

#include "bridge/device/UlvoProcessData.h"
#include "bridge/device/UlvoToothbrushInfoSaver.h"
#include "bridge/device/UlvoToothbrushZone.h"
#include "bridge/native/INativeUlvoEventsInterface.h"
#include "bridge/native/NativePayloads.h"
#include "engine/core/Event.h"

#if TOVIX_DESKTOP_NATIVE
#include "bridge/device/StandaloneUlvoDeviceHandler.h"
#else
#include "bridge/device/AndroidUlvoDeviceHandler.h"
#endif

namespace Havlora {

// The number carried by the connection-state message.
enum class BluetoothConnectionState : std::int32_t {
    NEW = 0,
    ESTABLISHING = 1,
    ACTIVE = 2,
    TERMINATING = 3,
    TERMINATED = 4,
    OTA = 5,
};

// The iOS side's numbering; nothing here uses it.
enum class IOSBluetoothConnectionState : std::int32_t { ACTIVE = 0, TERMINATED = 1, PENDING = 2 };

// The app's one handle on the connected toothbrush: scans and connects through the platform
// layer, remembers the chosen toothbrush and reconnects to it when a scan finds it again, and
// filters the toothbrush's zone candidates into one stable current zone. Lives once per run.
class UlvoDeviceHandler
#if TOVIX_DESKTOP_NATIVE
    : public StandaloneUlvoDeviceHandler,
#else
    : public AndroidUlvoDeviceHandler,
#endif
      public INativeUlvoEventsInterface {
public:
    // The live handler; null before the first is created and once it is gone. Together with
    // IsUlvoConnected() this is how other parts ask whether a toothbrush is connected.
    static UlvoDeviceHandler* Instance() {
        return instance_;
    }

    static inline engine::Event<const std::vector<ToothbrushResult>&> OnUlvoScanUpdate;
    static inline engine::Event<> OnUlvoConnected;
    static inline engine::Event<> OnUlvoDisconnected;
    static inline engine::Event<> OnUlvoStartRunning;
    static inline engine::Event<> OnUlvoStopRunning;
    // The candidate zones of each zone message, heaviest first.
    static inline engine::Event<const std::vector<UlvoToothbrushZone>&> OnUlvoRawDetectedZone;
    // The filtered current zone, after each zone message.
    static inline engine::Event<UlvoToothbrushZone> OnUlvoDetectedZone;

    bool IsScanning() const {
        return isScanning_;
    }
    const std::vector<ToothbrushResult>& AllScannedDevices() const {
        return allScannedDevices_;
    }
    // The remembered toothbrush.
    UlvoToothbrushInfoSaver::UlvoToothbrushInfo CurrentConnection() const;
    UlvoToothbrushZone CurrentZone() const {
        return _data.Current;
    }

    // Scans when not scanning already and the phone's service is connected.
    void StartScan();
    // Remembers the toothbrush as chosen but not yet connected, then connects to it.
    void LaunchConnection(const ToothbrushResult& Result);
    void RenameToothbrush(const std::string& Name);
    void StopToothbrush();
    // Forgets the remembered toothbrush, then disconnects.
    void DisconnectFromToothbrush();

    // Device messages, from the native message receiver.
    void OnUlvoConnectionState(std::int32_t State) override;
    void OnUlvoDeviceFound(const ToothbrushResult& Result) override;
    void OnUlvoPowerStateUpdate(bool Value) override;
    void OnUlvoScanStateUpdate(bool Value) override;
    void OnUlvoToothbrushZoneUpdate(const std::vector<UlvoZoneData>& Values) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline UlvoDeviceHandler* instance_ = nullptr; // non-owning: the first live copy

    bool duplicate_ = false; // a later copy, gone at the end of its first frame
    bool listening_ = false;
    bool isScanning_ = false;
    std::vector<ToothbrushResult> allScannedDevices_;
    UlvoProcessData _data;
};

} // namespace Havlora
