#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../DeviceTestSupport.h"
#include "bridge/device/UlvoDeviceHandler.h"
#include "bridge/native/PluginEventListener.h"
#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"

#if !TOVIX_DESKTOP_NATIVE
#include "platform/java/JavaBridge.h"
#include "platform/java/RecordingJavaClass.h"
#endif

namespace panel_test {

// A device handler fed with device messages as the receiver raises them, over a recording
// stand-in of the phone's device handler on Android builds (the inert layer on desktop ones),
// and a 1280 x 720 screen.
struct PanelRig {
    PanelRig() {
#if !TOVIX_DESKTOP_NATIVE
        engine.Services().Bind<platform::JavaBridge>(bridge);
        bridge->RegisterClass(provider);
        provider->Returns("getUlvoDeviceHandler", platform::JavaValue::Object(device));
        for (const char* method :
             {"ConnectToModel", "ConnectToothbrush", "Stop", "StopToothbrush", "DisconnectTB"}) {
            device->Returns(method);
        }
        device->Returns("isServiceConnected", true);
#endif
        engine.Services().Bind<engine::Screen>(screen);
        handler = &engine.CreateObject("UlvoDeviceHandler").AddComponent<Havlora::UlvoDeviceHandler>();
    }

    static void Found(const std::string& name, const std::string& mac) {
        Havlora::PluginEventListener::OnUlvoDeviceFound.Raise({name, mac});
    }
    static void State(Havlora::BluetoothConnectionState state) {
        Havlora::PluginEventListener::OnUlvoConnectionState.Raise(static_cast<int>(state));
    }
    static void Power(bool on) {
        Havlora::PluginEventListener::OnUlvoPowerStateUpdate.Raise(on);
    }
    static void Zones(const std::vector<Havlora::UlvoZoneData>& candidates) {
        Havlora::PluginEventListener::OnUlvoToothbrushZoneUpdate.Raise(candidates);
    }

    // What the phone was asked, one line per call ("ConnectToothbrush Ulvo Red C4:01"); always
    // empty on desktop builds, whose layer asks nothing.
    std::vector<std::string> PhoneCalls(const std::string& method) const {
        std::vector<std::string> lines;
#if !TOVIX_DESKTOP_NATIVE
        for (const auto& call : device->Calls()) {
            if (call.method == method) {
                std::string line = call.method;
                for (const auto& argument : call.arguments) {
                    line += " " + argument.ToString();
                }
                lines.push_back(line);
            }
        }
#else
        (void)method;
#endif
        return lines;
    }

#if !TOVIX_DESKTOP_NATIVE
    std::shared_ptr<platform::JavaBridge> bridge = std::make_shared<platform::JavaBridge>();
    std::shared_ptr<platform::RecordingJavaClass> provider =
        std::make_shared<platform::RecordingJavaClass>("com.havlora.vessa.wrapper.ApiProvider");
    std::shared_ptr<platform::RecordingJavaClass> device =
        std::make_shared<platform::RecordingJavaClass>("com.example.DeviceHandler");
#endif
    std::shared_ptr<engine::Screen> screen = std::make_shared<engine::Screen>(1280, 720);
    engine::Engine engine;
    device_test::ConsoleLog console{engine};
    Havlora::UlvoDeviceHandler* handler = nullptr;
};

// A status object: a text with the panel next to it.
template <class Panel, class... Args>
Panel& MakePanel(engine::Engine& engine, const std::string& name, Args&&... args) {
    engine::SceneObject& object = engine.CreateObject(name);
    object.AddComponent<engine::Text>();
    return object.AddComponent<Panel>(std::forward<Args>(args)...);
}

inline const std::string& TextOf(const engine::Component& panel) {
    return panel.Object().GetComponent<engine::Text>()->text;
}

} // namespace panel_test
