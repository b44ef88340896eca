/*
 * Puts the simulated phone together on one Java bridge and takes it apart again. The constructor
 * fills in missing service bindings, sets the activity, then registers the Java classes through
 * Register, which notes each name for the destructor to unregister. One message wrapper is shared
 * by the API provider, the camera controller and SendMessage.
 */
#include "platform/phone/SimulatedPhone.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "platform/phone/SimulatedApiProvider.h"
#include "platform/phone/SimulatedMediaUtils.h"

namespace platform {

SimulatedPhone::SimulatedPhone(engine::Engine& engine)
    : SimulatedPhone(engine, std::make_shared<JavaBridge>()) {}

SimulatedPhone::SimulatedPhone(engine::Engine& engine, std::shared_ptr<JavaBridge> bridge)
    : bridge_(std::move(bridge)), activity_(std::make_shared<SimulatedActivity>()),
      messageWrapper_(std::make_shared<SimulatedMessageWrapper>(engine.Inbox())),
      permissions_(std::make_shared<SimulatedPermissions>(engine)),
      cameraController_(std::make_shared<SimulatedCameraController>(engine, *messageWrapper_)),
      videoRecorders_(std::make_shared<SimulatedVideoRecorderClass>()) {
    // Must precede the first call through bridge_ below; the delegating constructor makes a bridge
    // of its own and passes this check.
    if (bridge_ == nullptr) {
        throw std::invalid_argument("the simulated phone needs a Java bridge");
    }
    if (!engine.Services().Has<JavaBridge>()) {
        engine.Services().Bind<JavaBridge>(bridge_);
    }
    // With permissions already bound, the existing binding stays and Permissions() returns a
    // different object from the one the services resolve.
    if (!engine.Services().Has<IRuntimePermissions>()) {
        engine.Services().Bind<IRuntimePermissions>(permissions_);
    }
    bridge_->SetCurrentActivity(activity_);
    Register(messageWrapper_);
    Register(std::make_shared<SimulatedApiProvider>(engine, *messageWrapper_));
    Register(std::make_shared<SimulatedCameraControllerClass>(cameraController_));
    Register(videoRecorders_);
}

SimulatedPhone::~SimulatedPhone() {
    // Only the noted class names and the activity are withdrawn here; the service bindings are
    // left as they are.
    for (const std::string& name : registered_) {
        bridge_->UnregisterClass(name);
    }
    bridge_->SetCurrentActivity(nullptr);
    // The app may still hold the controller; it stops answering with the phone.
    cameraController_->Detach();
}

void SimulatedPhone::Register(std::shared_ptr<JavaInstance> javaClass) {
    // The name is read before the pointer is moved away, and noted only once RegisterClass has
    // returned.
    std::string name = javaClass->ClassName();
    bridge_->RegisterClass(std::move(javaClass));
    registered_.push_back(std::move(name));
}

bool SimulatedPhone::SendMessage(const std::string& method, const std::string& payload) {
    return messageWrapper_->SendMessage(method, payload);
}

JavaValue SimulatedActivity::Call(const std::string& method, const std::vector<JavaValue>& arguments) {
    // A wrong argument count or a non-string argument leaves the name unchanged and goes to the
    // base class.
    if (method == "setGameObjectName" && arguments.size() == 1 && arguments[0].Is<std::string>()) {
        gameObjectName = arguments[0].As<std::string>();
        return {};
    }
    return JavaInstance::Call(method, arguments);
}

void SimulatedPhone::UseGalleryFolder(const std::filesystem::path& folder) {
    Register(std::make_shared<SimulatedMediaUtils>(folder));
}

} // namespace platform
