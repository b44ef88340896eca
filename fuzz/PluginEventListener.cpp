// Feeds arbitrary native messages to the receiver in a small game, with the face and brush
// tracker and the toothbrush device handler listening, and runs the frame that delivers them.
// The first byte picks one of the twelve message names (values 240 and up mean an arbitrary
// name: the text up to the first newline); the rest is the payload, sent twice. Each input gets
// a game of its own, so a saved crash reproduces alone and what one input leaks shows as a leak.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AbortOnEngineError.h"
#include "bridge/device/UlvoDeviceHandler.h"
#include "bridge/native/INativeDetectionEventsInterface.h"
#include "bridge/native/INativeToothbrushEventsInterface.h"
#include "bridge/native/INativeUlvoEventsInterface.h"
#include "bridge/native/PluginEventListener.h"
#include "bridge/tracking/FaceDetectionManager.h"
#include "core/logging/DebugConsolePrefab.h"
#include "core/logging/Logger.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/core/Subscription.h"

#if !TOVIX_DESKTOP_NATIVE
#include "platform/phone/SimulatedPhone.h"
#endif

namespace {

constexpr const char* receiverName = "PluginReceiver";

// Reads everything it is given, so the sanitizers see every value that reaches a listener.
class Reader : public engine::Component,
               public Havlora::INativeDetectionEventsInterface,
               public Havlora::INativeToothbrushEventsInterface,
               public Havlora::INativeUlvoEventsInterface {
public:
    double sum = 0;

    void OnFaceDetectionComplete(const Havlora::DetectionPoints& p) override {
        Add(p.points);
        Add(p.translation);
        Add(p.rotation);
    }
    void OnDetectionComplete(const Havlora::MarkerPoints& p) override { Add(p.points); }
    void OnROIDetected(const Havlora::MarkerPoints& p) override { Add(p.points); }
    void OnPositionDetected(std::int32_t value) override { sum += value; }
    void OnBrushingFrequency(Havlora::BrushingSpeedState state) override { sum += static_cast<int>(state); }
    void OnBrushBorderAlert(Havlora::BrushBorderState state) override { sum += static_cast<int>(state); }
    void OnUlvoConnectionState(std::int32_t state) override { sum += state; }
    void OnUlvoDeviceFound(const Havlora::ToothbrushResult& r) override {
        sum += static_cast<double>(r.Name.size() + r.MacAdress.size());
    }
    void OnUlvoPowerStateUpdate(bool value) override { sum += value ? 1 : 0; }
    void OnUlvoScanStateUpdate(bool value) override { sum += value ? 1 : 0; }
    void OnUlvoToothbrushZoneUpdate(const std::vector<Havlora::UlvoZoneData>& zones) override {
        for (const auto& zone : zones) {
            sum += static_cast<double>(zone.point) + static_cast<double>(zone.weight);
        }
    }

protected:
    void OnEnable() override { Havlora::PluginEventListener::AddListener(*this); }
    void OnDisable() override { Havlora::PluginEventListener::RemoveListener(*this); }

private:
    void Add(const std::vector<float>& values) {
        for (float v : values) {
            sum += static_cast<double>(v);
        }
    }
};

struct Harness {
    Harness() {
        subscriptions.push_back(AbortOnEngineError(engine));
        auto& console = Havlora::DebugConsolePrefab::Build(engine);
        console.GetComponent<Havlora::MobileDebugView>()->InjectBindings(logger);
        engine.CreateObject(receiverName).AddComponent<Havlora::PluginEventListener>();
        engine.CreateObject("Reader").AddComponent<Reader>();
        engine.CreateObject("Tracker").AddComponent<Havlora::FaceDetectionManager>();
        engine.CreateObject("Device").AddComponent<Havlora::UlvoDeviceHandler>();
        // Subscribers of the tracker's and device handler's own events, so theirs are raised too.
        // The events are class-wide: the subscriptions go with this game.
        auto count = [this](auto&&...) { ++heard; };
        subscriptions.push_back(Havlora::FaceDetectionManager::OnToothbrushPosition.Connect(count));
        subscriptions.push_back(Havlora::FaceDetectionManager::OnFaceUpdate.Connect(count));
        subscriptions.push_back(Havlora::FaceDetectionManager::OnToothbrushBasePosition.Connect(count));
        subscriptions.push_back(Havlora::FaceDetectionManager::OnMarkerDetect.Connect(count));
        subscriptions.push_back(Havlora::UlvoDeviceHandler::OnUlvoScanUpdate.Connect(count));
        subscriptions.push_back(Havlora::UlvoDeviceHandler::OnUlvoDetectedZone.Connect(count));
        subscriptions.push_back(Havlora::UlvoDeviceHandler::OnUlvoRawDetectedZone.Connect(count));
        engine.Tick(0.1f);
    }

    void Send(const std::string& method, const std::string& payload) {
#if TOVIX_DESKTOP_NATIVE
        engine.Inbox().Post({receiverName, method, payload});
#else
        phone.SendMessage(method, payload);
#endif
        engine.Tick(0.1f);
    }

    engine::Engine engine;
#if !TOVIX_DESKTOP_NATIVE
    platform::SimulatedPhone phone{engine};
#endif
    std::shared_ptr<Havlora::Logger> logger = std::make_shared<Havlora::Logger>();
    int heard = 0;
    std::vector<engine::Subscription> subscriptions;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    Harness harness;
    constexpr std::size_t names = std::size(Havlora::PluginEventListener::messageNames);
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string method;
    std::string payload;
    if (data[0] < 240) {
        method = Havlora::PluginEventListener::messageNames[data[0] % names];
        payload = rest;
    } else {
        std::size_t newline = rest.find('\n');
        method = rest.substr(0, newline);
        payload = newline == std::string_view::npos ? std::string() : std::string(rest.substr(newline + 1));
    }
    harness.Send(method, payload);
    // Again: the receiver reads into the records it kept from the first reading.
    harness.Send(method, payload);
    return 0;
}
