#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "bridge/native/GenericPluginListener.h"

namespace engine {
class MessageInbox;
}

namespace platform {
class VessaLibrary;
}

namespace Havlora {

class PluginEventListener;

// Registers the receiver with the desktop camera library "HavloraVessaLibrary", which calls
// MessageMethod for every message, from any thread. Messages are queued on the engine's inbox
// and delivered on the main thread at the next frame, to the scene object named as target.
class StandalonePluginListener : public GenericPluginListener {
public:
    using MessageDelegate = void (*)(const char* target, const char* function, const char* content);

    StandalonePluginListener();
    ~StandalonePluginListener() override;

    // Loads the library, makes the PluginEventListener of this object the receiver, hands the
    // library MessageMethod and the name.
    void InitializePlugin(const std::string& name) override;

    // The library's callback. Without a live receiver the message is dropped.
    static void MessageMethod(const char* target, const char* function, const char* content);

    // The receiving listener; null before initialisation and once its listener is gone.
    static PluginEventListener* Instance();

protected:
    void OnDestroy() override;

private:
    void Release();

    // Guards the class-wide receiver, which the library's threads read.
    static std::mutex instanceMutex_;
    static std::weak_ptr<PluginEventListener> _instance;
    static engine::MessageInbox* instanceInbox_;           // the receiver's engine's; cleared with it
    static const StandalonePluginListener* instanceOwner_; // who set the receiver

    std::unique_ptr<platform::VessaLibrary> library_;
};

} // namespace Havlora
