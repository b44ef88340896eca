#include "platform/native/VessaLibrary.h"

#include <vector>

namespace platform {

VessaLibrary::VessaLibrary() : VessaLibrary(libraryName) {}

VessaLibrary::VessaLibrary(const std::string& name) : library_(name) {}

void VessaLibrary::SetMessagingMethod(MessagingMethod method) {
    Resolve(setMessagingMethod_)(method);
}

void VessaLibrary::InitializeDetectionListener(const std::string& name) {
    Resolve(initializeDetectionListener_)(name.c_str());
}

std::uint32_t VessaLibrary::GetTextureID() {
    return Resolve(getTextureID_)();
}

std::int32_t VessaLibrary::GetTextureWidth() {
    return Resolve(getTextureWidth_)();
}

std::int32_t VessaLibrary::GetTextureHeight() {
    return Resolve(getTextureHeight_)();
}

bool VessaLibrary::SendMessage(const std::string& target, const std::string& function,
                               const std::string& content) {
    return Resolve(sendMessage_)(target.c_str(), function.c_str(), content.c_str()) != 0;
}

bool VessaLibrary::SendMessageFromThread(const std::string& target, const std::string& function,
                                         const std::string& content) {
    return Resolve(sendMessageFromThread_)(target.c_str(), function.c_str(), content.c_str()) != 0;
}

bool VessaLibrary::SendToListener(const std::string& function, const std::string& content) {
    return Resolve(sendToListener_)(function.c_str(), content.c_str()) != 0;
}

std::string VessaLibrary::ListenerName() {
    auto* read = Resolve(listenerName_);
    int length = read(nullptr, 0);
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    read(buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

} // namespace platform
