/*
 * Stores the receiver's name the app registers and addresses each outgoing message to it.
 */
#include "platform/phone/SimulatedMessageWrapper.h"

namespace platform {

SimulatedMessageWrapper::SimulatedMessageWrapper(engine::MessageInbox& inbox) : inbox_(inbox) {}

JavaValue SimulatedMessageWrapper::Call(const std::string& method, const std::vector<JavaValue>& arguments) {
    if (method == "RegisterVessaModuleName") {
        if (arguments.size() != 1 || !arguments[0].Is<std::string>()) {
            throw JavaException("java.lang.NoSuchMethodError: " + ClassName() + "." + method +
                                " takes one String");
        }
        // Registration may run while another thread is in SendMessage, so the name is written
        // under the same mutex ModuleName reads it with.
        std::lock_guard lock(mutex_);
        moduleName_ = arguments[0].As<std::string>();
        return {};
    }
    return JavaInstance::Call(method, arguments);
}

std::string SimulatedMessageWrapper::ModuleName() const {
    std::lock_guard lock(mutex_);
    return moduleName_;
}

bool SimulatedMessageWrapper::SendMessage(const std::string& method, const std::string& payload) {
    // Works on a copy, so the mutex is already released when the inbox is called.
    std::string target = ModuleName();
    if (target.empty()) {
        return false;
    }
    inbox_.Post({std::move(target), method, payload});
    return true;
}

} // namespace platform
