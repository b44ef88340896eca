#include "platform/phone/SimulatedApiProvider.h"

#include "platform/phone/SimulatedMessageWrapper.h"

namespace platform {

SimulatedApiProvider::SimulatedApiProvider(engine::Engine& engine, SimulatedMessageWrapper& messages)
    : deviceHandler_(std::make_shared<SimulatedDeviceHandler>(engine, messages)) {}

SimulatedApiProvider::~SimulatedApiProvider() {
    deviceHandler_->Detach();
}

JavaValue SimulatedApiProvider::Call(const std::string& method, const std::vector<JavaValue>& arguments) {
    if (method == "getUlvoDeviceHandler") {
        if (!arguments.empty()) {
            throw JavaException("java.lang.NoSuchMethodError: " + ClassName() + "." + method +
                                " takes no arguments");
        }
        return JavaValue::Object(deviceHandler_);
    }
    return JavaInstance::Call(method, arguments);
}

} // namespace platform
