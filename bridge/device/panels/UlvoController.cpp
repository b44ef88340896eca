/*
 * Runs the connection panel from the device handler's events. Scan updates add buttons through
 * OnScanUpdate, a click asks the handler to connect, and the connected and disconnected events
 * change the state line and switch the scan subscription. The map of buttons by hardware address
 * outlives these switches, which is why the list isn't rebuilt.
 */
#include "bridge/device/panels/UlvoController.h"

#include <stdexcept>
#include <utility>

#include "bridge/device/UlvoDeviceHandler.h"
#include "core/logging/MobileDebugView.h"
#include "engine/ui/Button.h"

namespace Havlora {

namespace {

// Logs a missing handler and returns null, so callers just skip their request. The purpose
// completes the sentence of the log line.
UlvoDeviceHandler* Handler(const std::string& purpose) {
    auto* handler = UlvoDeviceHandler::Instance();
    if (handler == nullptr) {
        MobileDebugView::LogError("UlvoController: no toothbrush device handler to " + purpose);
    }
    return handler;
}

} // namespace

UlvoController::UlvoController(Setup setup) : setup_(std::move(setup)) {
    if (!setup_.UIUlvoResultTemplate) {
        throw std::invalid_argument("UlvoController needs a button template");
    }
}

void UlvoController::Awake() {
    SetStateText(disconnectedText);
}

void UlvoController::OnEnable() {
    FollowScans(true);
    connectionSubscriptions_ = {
        UlvoDeviceHandler::OnUlvoConnected.Connect(*this, &UlvoController::OnConnected),
        UlvoDeviceHandler::OnUlvoDisconnected.Connect(*this, &UlvoController::OnDisconnected),
    };
}

void UlvoController::OnDisable() {
    FollowScans(false);
    connectionSubscriptions_ = {};
}

// Can be called repeatedly with the same value: a second true keeps the present subscription, a
// second false resets an empty one.
void UlvoController::FollowScans(bool follow) {
    if (!follow) {
        scanSubscription_.Reset();
    } else if (!scanSubscription_.Connected()) {
        // Disconnections can come twice in a row; the panel must not listen twice.
        scanSubscription_ = UlvoDeviceHandler::OnUlvoScanUpdate.Connect(*this, &UlvoController::OnScanUpdate);
    }
}

void UlvoController::SetStateText(const char* text) {
    // The label is optional, and a handle may still lock to a text already destroyed, hence both
    // tests.
    if (auto label = setup_.UIUlvoConnectionStateText.lock(); label && !label->IsDestroyed()) {
        label->text = text;
    }
}

void UlvoController::OnScanUpdate(const std::vector<ToothbrushResult>& devices) {
    for (const ToothbrushResult& device : devices) {
        // One button per address: with A listed, an update of A, B, B adds a single button for B.
        // A's label keeps the name it was made with.
        if (buttonsByMacAdress_.contains(device.MacAdress)) {
            continue;
        }
        auto layout = setup_.UIUlvoScanResultLayout.lock();
        if (layout == nullptr || layout->IsDestroyed()) {
            MobileDebugView::LogError(
                "UlvoController: cannot display the scan results without a valid VerticalLayoutGroup");
            // Nothing is recorded for this device, so a later update tries it again once there is
            // a layout.
            continue;
        }
        engine::SceneObject& button = setup_.UIUlvoResultTemplate(layout->Object());
        if (auto* label = button.GetComponentInChildren<engine::Text>()) {
            label->text = device.Name + " (" + device.MacAdress + ")";
        }
        auto* clickable = button.GetComponent<engine::Button>();
        if (clickable == nullptr) {
            throw std::logic_error("UlvoController: the button template made no Button");
        }
        // Holds a copy of the device and not the panel; the handler is looked up at each click.
        clickable->onClick.Add([device] {
            if (auto* handler = Handler("connect " + device.MacAdress)) {
                handler->LaunchConnection(device);
            }
        });
        buttonsByMacAdress_[device.MacAdress] = button.Handle();
    }
}

void UlvoController::OnConnected() {
    SetStateText(connectedText);
    UIEventOnTBConnection.Raise();
    // The list stops growing while connected; OnDisconnected fetches what was found meanwhile.
    FollowScans(false);
}

void UlvoController::OnDisconnected() {
    SetStateText(disconnectedText);
    UIEventOnTBDisconnection.Raise();
    // The scene may have switched the panel off in answer; it must not listen again then.
    if (!IsActiveAndEnabled()) {
        return;
    }
    // Listening starts before StartScan so that its first results are not missed, and the known
    // devices are added before that.
    FollowScans(true);
    if (auto* handler = Handler("scan again")) {
        OnScanUpdate(handler->AllScannedDevices());
        handler->StartScan();
    }
}

// Just sends the request; the state line changes when the handler raises OnUlvoDisconnected.
void UlvoController::DisconnectToothbrush() {
    if (auto* handler = Handler("disconnect")) {
        handler->DisconnectFromToothbrush();
    }
}

void UlvoController::StopToothbrushVibrator() {
    if (auto* handler = Handler("stop the toothbrush")) {
        handler->StopToothbrush();
    }
}

} // namespace Havlora
