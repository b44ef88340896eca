#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/java/JavaBridge.h"
#include "platform/java/JavaInstance.h"
#include "platform/phone/SimulatedCameraController.h"
#include "platform/phone/SimulatedMessageWrapper.h"
#include "platform/phone/SimulatedPermissions.h"
#include "platform/phone/SimulatedVideoRecorder.h"

namespace engine {
class Engine;
}

namespace platform {

// The app's current activity on the simulated phone: an object passed first to many Java
// calls; it answers none itself.
class SimulatedActivity : public JavaInstance {
public:
    static constexpr const char* className = "android.app.Activity";
    std::string ClassName() const override { return className; }
    // The backend's answers go to the object named here.
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override;

    std::string gameObjectName;
};

// The phone side of the maker's SDK as the app sees it, over a Java bridge: it registers its
// Java classes there and binds the bridge in the engine's services, where the app's Android
// classes find it. Its answers reach the app as messages at the next frame. It lives within
// its engine's lifetime; going away, it takes its classes off the bridge.
class SimulatedPhone {
public:
    explicit SimulatedPhone(engine::Engine& engine);
    // Over a bridge of the caller's (which is bound in the services when none is yet).
    SimulatedPhone(engine::Engine& engine, std::shared_ptr<JavaBridge> bridge);
    SimulatedPhone(const SimulatedPhone&) = delete;
    SimulatedPhone& operator=(const SimulatedPhone&) = delete;
    ~SimulatedPhone();

    JavaBridge& Bridge() { return *bridge_; }
    const std::shared_ptr<JavaBridge>& SharedBridge() const { return bridge_; }
    SimulatedMessageWrapper& MessageWrapper() { return *messageWrapper_; }
    const std::shared_ptr<SimulatedActivity>& Activity() const { return activity_; }
    // The front camera that "GetNewInstance" of the camera controller class hands out.
    SimulatedCameraController& CameraController() { return *cameraController_; }
    // Every video recorder the app made, oldest first.
    const std::vector<std::shared_ptr<SimulatedVideoRecorder>>& VideoRecorders() const {
        return videoRecorders_->Made();
    }
    // The runtime permissions, bound in the services as IRuntimePermissions when none is yet.
    SimulatedPermissions& Permissions() { return *permissions_; }

    // A plug-in message from the phone to the registered receiver object, delivered at the
    // start of the next frame; false when no receiver name is registered yet.
    bool SendMessage(const std::string& method, const std::string& payload);

    // Offers the gallery's media utilities, keeping the pictures as files in that folder.
    void UseGalleryFolder(const std::filesystem::path& folder);

private:
    void Register(std::shared_ptr<JavaInstance> javaClass);

    std::shared_ptr<JavaBridge> bridge_;
    std::shared_ptr<SimulatedActivity> activity_;
    std::shared_ptr<SimulatedMessageWrapper> messageWrapper_;
    std::shared_ptr<SimulatedPermissions> permissions_;
    std::shared_ptr<SimulatedCameraController> cameraController_;
    std::shared_ptr<SimulatedVideoRecorderClass> videoRecorders_;
    std::vector<std::string> registered_;
};

} // namespace platform
