#pragma once

#if !TOVIX_DESKTOP_NATIVE

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DeviceTestSupport.h"
#include "bridge/native/PluginEventListener.h"
#include "engine/Engine.h"
#include "engine/settings/MemorySettingsStore.h"
#include "platform/java/JavaBridge.h"
#include "platform/phone/SimulatedApiProvider.h"
#include "platform/phone/SimulatedDeviceHandler.h"
#include "platform/phone/SimulatedPhone.h"

namespace device_test {

// One start of the app on the simulated phone: the receiver on "PluginReceiver", a console
// that keeps the logs, a recorder of the device handler's events; the handler itself comes
// with StartHandler, as a scene would place it.
struct PhoneRun {
    explicit PhoneRun(
        std::unique_ptr<engine::SettingsStore> settings = std::make_unique<engine::MemorySettingsStore>())
        : engine(std::move(settings)) {
        if (!phone.Bridge().HasClass(platform::SimulatedApiProvider::className)) {
            provider = std::make_shared<platform::SimulatedApiProvider>(engine, phone.MessageWrapper());
            phone.Bridge().RegisterClass(provider);
        }
        auto providerClass = phone.Bridge().FindClass(platform::SimulatedApiProvider::className);
        device = std::dynamic_pointer_cast<platform::SimulatedDeviceHandler>(
            providerClass.CallStatic<platform::JavaValue>("getUlvoDeviceHandler")
                .As<platform::JavaValue::Object>());
        if (device == nullptr) {
            throw std::logic_error("the phone has no simulated device handler");
        }
        providerClass.Dispose();
        phone.Bridge().ClearTrace();
        engine.CreateObject("PluginReceiver").AddComponent<Havlora::PluginEventListener>();
        log = &engine.CreateObject("Log").AddComponent<HandlerEventLog>();
    }

    ~PhoneRun() {
        if (provider != nullptr) {
            phone.Bridge().UnregisterClass(platform::SimulatedApiProvider::className);
        }
    }

    Havlora::UlvoDeviceHandler& StartHandler() {
        handler = &engine.CreateObject("UlvoDeviceHandler").AddComponent<Havlora::UlvoDeviceHandler>();
        return *handler;
    }

    // Frames of 0.1 s until the condition holds; false when it never does within the budget.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 100) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) {
                return true;
            }
            engine.Tick(0.1f);
        }
        return condition();
    }

    std::size_t CallCount(const std::string& method) {
        return phone.Bridge().CallsTo(platform::SimulatedDeviceHandler::className, method).size();
    }

    // The remembered toothbrush as the three settings keys hold it.
    std::string Keys() {
        auto& s = engine.Settings();
        auto text = [&](const char* key) { return s.HasKey(key) ? "\"" + s.GetString(key) + "\"" : "-"; };
        std::string success =
            s.HasKey("LastTBConnectionSuccess") ? std::to_string(s.GetInt("LastTBConnectionSuccess")) : "-";
        return text("LastTBConnectionName") + " " + text("LastTBConnectionMac") + " " + success;
    }

    engine::Engine engine;
    platform::SimulatedPhone phone{engine};
    std::shared_ptr<platform::SimulatedApiProvider> provider; // ours, while the phone has none
    std::shared_ptr<platform::SimulatedDeviceHandler> device;
    ConsoleLog console{engine};
    HandlerEventLog* log = nullptr;
    Havlora::UlvoDeviceHandler* handler = nullptr;
};

} // namespace device_test

#endif
