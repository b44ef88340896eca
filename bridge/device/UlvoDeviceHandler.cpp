/*
 * Turns phone messages into class-wide events and a filtered current zone, and passes requests the
 * other way to the platform layer it inherits from. Awake claims the single live slot, OnEnable
 * starts listening, and Start opens the connection and scans if it can. After that the message
 * handlers keep the scan list, the connected flag and the zone filter up to date. The remembered
 * toothbrush is kept in the engine settings and read again at each use, not cached here.
 */
#include "bridge/device/UlvoDeviceHandler.h"

#include <algorithm>
#include <map>

#include "bridge/native/PluginEventListener.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"

namespace Havlora {

void UlvoDeviceHandler::Awake() {
    if (instance_ != nullptr && instance_ != this) {
        // The copy may still get its other callbacks before it is gone; the flag keeps OnEnable
        // and Start from acting on them.
        duplicate_ = true;
        GetEngine().Destroy(Object());
        return;
    }
    instance_ = this;
    GetEngine().Scenes().KeepAcrossLoads(Object());
    SetIsUlvoConnected(false);
    isScanning_ = false;
    allScannedDevices_.clear();
}

void UlvoDeviceHandler::OnEnable() {
    // A later copy is on its way out and must not hear the messages twice.
    if (duplicate_ || listening_) {
        return;
    }
    PluginEventListener::AddListener(*this);
    listening_ = true;
}

void UlvoDeviceHandler::OnDisable() {
    // A copy that never listened has nothing to remove, so each RemoveListener answers one
    // AddListener.
    if (!listening_) {
        return;
    }
    PluginEventListener::RemoveListener(*this);
    listening_ = false;
}

void UlvoDeviceHandler::Start() {
    if (duplicate_) {
        return;
    }
    // Must come before the service check: on Android IsServiceConnected reads false while the Java
    // handle is null, and no scan would start.
    InitializeConnection();
    if (!isScanning_ && IsServiceConnected()) {
        LaunchScan();
    }
}

void UlvoDeviceHandler::OnDestroy() {
    // A duplicate's end must leave the live handler's connection and the shared Java handle alone.
    if (instance_ != this) {
        return;
    }
    // The live handler goes only when the app shuts down.
    StopConnection();
    instance_ = nullptr;
#if !TOVIX_DESKTOP_NATIVE
    // Released after StopConnection, which does nothing once the handle is null.
    ReleaseToothbrush();
#endif
}

UlvoToothbrushInfoSaver::UlvoToothbrushInfo UlvoDeviceHandler::CurrentConnection() const {
    return UlvoToothbrushInfoSaver::GetUlvoToothbrushInfo(GetEngine().Settings());
}

void UlvoDeviceHandler::StartScan() {
    if (!isScanning_ && IsServiceConnected()) {
        LaunchScan();
    }
}

void UlvoDeviceHandler::LaunchConnection(const ToothbrushResult& Result) {
    // Stored before connecting, because the ACTIVE message reads this record back and sets
    // WasConnect on it.
    UlvoToothbrushInfoSaver::RegisterUlvoInformation(GetEngine().Settings(), Result.Name, Result.MacAdress,
                                                     false);
    StartConnection(Result.Name, Result.MacAdress);
}

void UlvoDeviceHandler::RenameToothbrush(const std::string& Name) {
    ChangeTBName(Name);
}

void UlvoDeviceHandler::StopToothbrush() {
    StopToothbrushVibrator();
}

void UlvoDeviceHandler::DisconnectFromToothbrush() {
    // Forgotten first, so a device found while the disconnect is under way no longer matches and
    // is not reconnected.
    UlvoToothbrushInfoSaver::RegisterUlvoInformation(GetEngine().Settings(),
                                                     UlvoToothbrushInfoSaver::UlvoToothbrushInfo::New());
    DisconnectToothbrush();
}

void UlvoDeviceHandler::OnUlvoConnectionState(std::int32_t State) {
    switch (State) {
    case static_cast<std::int32_t>(BluetoothConnectionState::ACTIVE): {
        auto info = UlvoToothbrushInfoSaver::GetUlvoToothbrushInfo(GetEngine().Settings());
        info.WasConnect = true;
        UlvoToothbrushInfoSaver::RegisterUlvoInformation(GetEngine().Settings(), info);
        OnUlvoConnected.Raise();
        SetIsUlvoConnected(true);
        break;
    }
    case static_cast<std::int32_t>(BluetoothConnectionState::TERMINATED):
        OnUlvoDisconnected.Raise();
        SetIsUlvoConnected(false);
        // A fresh filter state, so the zone held in the ended connection does not weigh on the
        // next one.
        _data = UlvoProcessData();
        break;
    case static_cast<std::int32_t>(BluetoothConnectionState::NEW):
    case static_cast<std::int32_t>(BluetoothConnectionState::ESTABLISHING):
    case static_cast<std::int32_t>(BluetoothConnectionState::TERMINATING):
    case static_cast<std::int32_t>(BluetoothConnectionState::OTA):
        break;
    default:
        MobileDebugView::LogError("UlvoDeviceHandler: connection state " + std::to_string(State) +
                                  " is not a known state; ignored");
        break;
    }
}

void UlvoDeviceHandler::OnUlvoDeviceFound(const ToothbrushResult& Result) {
    allScannedDevices_.push_back(Result);
    auto remembered = UlvoToothbrushInfoSaver::GetUlvoToothbrushInfo(GetEngine().Settings());
    // An empty address means nothing is remembered (a forgotten toothbrush is stored empty), not
    // a toothbrush to reconnect to.
    if (!IsUlvoConnected() && !remembered.Result.MacAdress.empty() && Result.Name == remembered.Result.Name &&
        Result.MacAdress == remembered.Result.MacAdress) {
        // WasConnect is not asked, so a toothbrush that was chosen but never reached is connected
        // to as well.
        StartConnection(remembered.Result.Name, remembered.Result.MacAdress);
    }
    OnUlvoScanUpdate.Raise(allScannedDevices_);
}

void UlvoDeviceHandler::OnUlvoPowerStateUpdate(bool Value) {
    if (Value) {
        OnUlvoStartRunning.Raise();
    } else {
        OnUlvoStopRunning.Raise();
    }
}

void UlvoDeviceHandler::OnUlvoScanStateUpdate(bool Value) {
    // Follows the phone's report; LaunchScan itself does not set it.
    isScanning_ = Value;
}

void UlvoDeviceHandler::OnUlvoToothbrushZoneUpdate(const std::vector<UlvoZoneData>& Values) {
    // Numbers outside the sixteen zones would read outside the level table: such candidates
    // take no part.
    std::vector<UlvoZoneData> sorted;
    sorted.reserve(Values.size());
    std::string ignored;
    for (const UlvoZoneData& candidate : Values) {
        if (IsUlvoToothbrushZone(candidate.point)) {
            sorted.push_back(candidate);
        } else {
            ignored += (ignored.empty() ? "" : ", ") + std::to_string(candidate.point);
        }
    }
    if (!ignored.empty()) {
        MobileDebugView::LogError("UlvoDeviceHandler: zone candidates " + ignored +
                                  " are outside 0..15; ignored");
    }
    // Stable, so candidates of equal weight keep the phone's order and the result never hangs
    // on the sort.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const UlvoZoneData& a, const UlvoZoneData& b) { return a.weight > b.weight; });

    std::map<UlvoToothbrushZone, std::int32_t> weights;
    std::vector<UlvoToothbrushZone> raw;
    raw.reserve(sorted.size());
    for (const UlvoZoneData& candidate : sorted) {
        auto zone = static_cast<UlvoToothbrushZone>(candidate.point);
        weights[zone] = candidate.weight;
        raw.push_back(zone);
    }

    // Without a current zone the heaviest candidate is taken with no threshold; without candidates
    // either, no event is raised. A current zone that is missing from the candidates is kept.
    if (_data.Current == UlvoToothbrushZone::None) {
        if (raw.empty()) {
            return;
        }
        _data.Current = raw.front();
    } else if (auto current = weights.find(_data.Current); current != weights.end()) {
        UlvoToothbrushZone best = raw.front();
        std::int32_t level = UlvoProcessData::GetLevel(static_cast<std::int32_t>(_data.Current),
                                                       static_cast<std::int32_t>(best));
        // The best candidate must weigh more than level times the current zone: at level 2 and a
        // current weight of 30, 60 keeps the zone and 61 switches. The product is taken in 64 bits
        // because two 32-bit factors could overflow.
        if (static_cast<std::int64_t>(weights[best]) > static_cast<std::int64_t>(level) * current->second) {
            MobileDebugView::LogInfo("Switch " + std::string(ToString(_data.Current)) + " to " +
                                     std::string(ToString(best)) + " with level " + std::to_string(level));
            _data.Current = best;
        }
    }

    // With a zone already held, a message without usable candidates still gets here: raw is then
    // empty and the held zone is raised again.
    OnUlvoRawDetectedZone.Raise(raw);
    OnUlvoDetectedZone.Raise(_data.Current);
}

} // namespace Havlora
