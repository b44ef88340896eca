#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/messages/MessageInbox.h"
#include "platform/java/JavaInstance.h"

namespace platform {

// The phone's message wrapper: keeps the name of the scene object that receives the plug-in
// messages, and sends messages to it through the engine's inbox, so they arrive at the start
// of the next frame. SendMessage may be called from any thread.
class SimulatedMessageWrapper : public JavaInstance {
public:
    static constexpr const char* className = "com.havlora.vessa.wrapper.VessaMessageWrapper";

    explicit SimulatedMessageWrapper(engine::MessageInbox& inbox);

    std::string ClassName() const override { return className; }
    // "RegisterVessaModuleName"(String name).
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override;

    // The registered name; empty before registration.
    std::string ModuleName() const;
    // Posts (registered name, method, payload); false, and nothing sent, before registration.
    bool SendMessage(const std::string& method, const std::string& payload);

private:
    engine::MessageInbox& inbox_;
    mutable std::mutex mutex_;
    std::string moduleName_;
};

} // namespace platform
