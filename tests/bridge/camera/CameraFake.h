/*
 * Provides the engine, Java bridge and scripted camera classes that the camera tests share. The
 * constructor wires them together, so a test can build a plug-in or renderer straight away, or
 * first replace an answer. Calls made through the bridge gather in its trace until Take turns them
 * into text.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bridge/camera/AndroidCameraPlugin.h"
#include "bridge/camera/WebcamRendererConfig.h"
#include "engine/Engine.h"
#include "engine/render/ExternalTextures.h"
#include "engine/render/Texture2D.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/RecordingJavaClass.h"
#include "support/ConsoleLog.h"

namespace camera_test {

// The phone's camera controller as a recording stand-in: its class answers "GetNewInstance"
// with the controller, which answers every call of the camera plug-in; its texture object
// reports a 1280 x 720 texture registered with the engine.
struct CameraFake {
    // The members are declared below with their initialisers, so all of them exist by the time
    // this body runs.
    CameraFake() {
        engine.Services().Bind<platform::JavaBridge>(bridge);
        bridge->SetCurrentActivity(activity);
        bridge->RegisterClass(controllerClass);
        preview->SetPixel(0, 0, engine::Color{1, 0, 0, 1});
        // The number the engine gives the preview texture is the one the fake GetTextureID
        // answers, which is how the plug-in finds this very texture again.
        textureId = static_cast<std::int32_t>(engine::ExternalTextures::Of(engine).Register(preview));

        controllerClass->Returns("GetNewInstance", platform::JavaValue::Object(controller));
        controller->Returns("InitializeCamera", true);
        controller->Returns("CameraOrientation", std::int32_t{270});
        controller->Returns("GetCameraTexture", platform::JavaValue::Object(texture));
        // These methods are scripted without a return value.
        for (const char* method :
             {"InitializePlugin", "UpdateCamera", "StartCamera", "StopCamera", "StartDetection",
              "StopDetection", "SetToothbrushModel", "UpdateGameHint", "AddVideoRecorder"}) {
            controller->Returns(method);
        }
        texture->Returns("GetTextureID", textureId);
        texture->Returns("GetTextureWidth", std::int32_t{1280});
        texture->Returns("GetTextureHeight", std::int32_t{720});
    }

    // Returned by value, so a test can change its copy, for example the asset path, without
    // affecting another.
    Havlora::WebcamRendererConfig Config() { return *Havlora::WebcamRendererConfig::Load(engine.Assets()); }

    // Every Java call since the last Take, as "Class.method arg:type ...".
    std::vector<std::string> Take() {
        std::vector<std::string> lines;
        for (const auto& call : bridge->Trace()) {
            // Keeps what follows the last dot: com.havlora.vessa.CameraTexture becomes
            // CameraTexture. For a name without a dot, rfind gives npos, and adding 1 wraps to 0,
            // which keeps the whole name.
            std::string line = call.className.substr(call.className.rfind('.') + 1) + "." + call.method;
            for (const auto& argument : call.arguments) {
                line += " " + argument;
            }
            lines.push_back(line);
        }
        // Empties the bridge's trace only; the calls recorded on the class objects stay readable
        // through Calls.
        bridge->ClearTrace();
        return lines;
    }

    engine::Engine engine;
    // Built from the engine, so it has to be declared after it.
    test_support::ConsoleLog log{engine};
    std::shared_ptr<platform::JavaBridge> bridge = std::make_shared<platform::JavaBridge>();
    std::shared_ptr<platform::RecordingJavaClass> activity =
        std::make_shared<platform::RecordingJavaClass>("android.app.Activity");
    std::shared_ptr<platform::RecordingJavaClass> controllerClass =
        std::make_shared<platform::RecordingJavaClass>(
            std::string(Havlora::AndroidCameraPlugin::VessaCameraWrapperPackage));
    std::shared_ptr<platform::RecordingJavaClass> controller =
        std::make_shared<platform::RecordingJavaClass>("com.havlora.vessa.CameraControllerImpl");
    std::shared_ptr<platform::RecordingJavaClass> texture =
        std::make_shared<platform::RecordingJavaClass>("com.havlora.vessa.CameraTexture");
    // Has the same size as the fake GetTextureWidth and GetTextureHeight report.
    std::shared_ptr<engine::Texture2D> preview =
        std::make_shared<engine::Texture2D>(1280, 720, engine::TextureFormat::RGBA32, false);
    std::int32_t textureId = 0;
};

} // namespace camera_test
