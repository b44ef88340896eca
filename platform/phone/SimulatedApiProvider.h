#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/java/JavaInstance.h"
#include "platform/phone/SimulatedBackendWrapper.h"
#include "platform/phone/SimulatedDeviceHandler.h"

namespace engine {
class Engine;
}

namespace platform {

class SimulatedMessageWrapper;

// The SDK's API provider class: its static getters hand out the phone's services.
class SimulatedApiProvider : public JavaInstance {
public:
    static constexpr const char* className = "com.havlora.vessa.wrapper.ApiProvider";

    SimulatedApiProvider(engine::Engine& engine, SimulatedMessageWrapper& messages);
    // The device handler stops answering with it, whoever still holds it.
    ~SimulatedApiProvider() override;

    std::string ClassName() const override { return className; }
    // "getUlvoDeviceHandler"(), "getBackendWrapper"().
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override;

    SimulatedDeviceHandler& DeviceHandler() { return *deviceHandler_; }
    SimulatedBackendWrapper& BackendWrapper() { return *backendWrapper_; }

private:
    std::shared_ptr<SimulatedDeviceHandler> deviceHandler_;
    std::shared_ptr<SimulatedBackendWrapper> backendWrapper_;
};

} // namespace platform
