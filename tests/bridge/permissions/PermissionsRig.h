#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bridge/camera/DisplayWebcamRenderer.h"
#include "bridge/permissions/AndroidPermissions.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "platform/phone/SimulatedPermissions.h"

namespace permissions_test {

constexpr const char* Camera = "android.permission.CAMERA";
constexpr const char* Write = "android.permission.WRITE_EXTERNAL_STORAGE";

// An engine with the simulated phone's permission dialog bound (on every build, so a desktop
// test can show that nothing asks it) and the engine's reports kept.
struct PermissionsRig {
    PermissionsRig() {
        engine.Services().Bind<platform::IRuntimePermissions>(dialog);
        engine.onReport.Add([this](engine::Severity, const std::string& text) { reports.push_back(text); });
    }

    Havlora::AndroidPermissions& AddPermissions() {
        return engine.CreateObject(Havlora::AndroidPermissions::ObjectName)
            .AddComponent<Havlora::AndroidPermissions>();
    }
    void OpenCameraScene() { engine.CreateObject("Webcam").AddComponent<Havlora::DisplayWebcamRenderer>(); }
    // Lets the dialog answer what was asked so far.
    void Answer() { engine.Tick(0.1f); }

    std::vector<std::string> reports;
    engine::Engine engine;
    std::shared_ptr<platform::SimulatedPermissions> dialog =
        std::make_shared<platform::SimulatedPermissions>(engine);
};

} // namespace permissions_test
