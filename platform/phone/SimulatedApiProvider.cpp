/*
 * Answers two getter calls by name with services that it creates once and then shares with each
 * caller, and leaves other names to JavaInstance.
 */
#include "platform/phone/SimulatedApiProvider.h"

#include "platform/phone/SimulatedMessageWrapper.h"

namespace platform {

SimulatedApiProvider::SimulatedApiProvider(engine::Engine& engine, SimulatedMessageWrapper& messages)
    : deviceHandler_(std::make_shared<SimulatedDeviceHandler>(engine, messages)),
      backendWrapper_(std::make_shared<SimulatedBackendWrapper>(engine)) {}

SimulatedApiProvider::~SimulatedApiProvider() {
    // Callers receive shared pointers, so both objects may outlive the provider. Detaching here
    // makes the backend wrapper forget its engine pointer and drop its queued requests, so a late
    // holder cannot reach the engine through it.
    deviceHandler_->Detach();
    backendWrapper_->Detach();
}

JavaValue SimulatedApiProvider::Call(const std::string& method, const std::vector<JavaValue>& arguments) {
    if (method == "getUlvoDeviceHandler") {
        if (!arguments.empty()) {
            throw JavaException("java.lang.NoSuchMethodError: " + ClassName() + "." + method +
                                " takes no arguments");
        }
        return JavaValue::Object(deviceHandler_);
    }
    if (method == "getBackendWrapper") {
        if (!arguments.empty()) {
            throw JavaException("java.lang.NoSuchMethodError: " + ClassName() + "." + method +
                                " takes no arguments");
        }
        return JavaValue::Object(backendWrapper_);
    }
    return JavaInstance::Call(method, arguments);
}

} // namespace platform
