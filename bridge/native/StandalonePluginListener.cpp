/*
 * Keeps one class-wide receiver for the messages of a C library. InitializePlugin records the
 * listener, its inbox and the owner under one mutex, and only afterwards gives the library its
 * callback. The callback reads the listener and inbox under the same mutex and posts to the inbox.
 * Release, reached from OnDestroy and from the destructor, clears all three values together.
 */
#include "bridge/native/StandalonePluginListener.h"

#include "bridge/native/PluginEventListener.h"
#include "engine/Engine.h"
#include "platform/native/VessaLibrary.h"

namespace Havlora {

std::mutex StandalonePluginListener::instanceMutex_;
std::weak_ptr<PluginEventListener> StandalonePluginListener::_instance;
engine::MessageInbox* StandalonePluginListener::instanceInbox_ = nullptr;
const StandalonePluginListener* StandalonePluginListener::instanceOwner_ = nullptr;

StandalonePluginListener::StandalonePluginListener() = default;

StandalonePluginListener::~StandalonePluginListener() {
    Release();
}

void StandalonePluginListener::OnDestroy() {
    Release();
}

void StandalonePluginListener::Release() {
    std::lock_guard lock(instanceMutex_);
    // A later InitializePlugin on another object takes the shared receiver over, so the older
    // owner must leave it alone here. A second Release by the same owner finds the owner already
    // null and does nothing.
    if (instanceOwner_ == this) {
        _instance.reset();
        instanceInbox_ = nullptr;
        instanceOwner_ = nullptr;
    }
}

void StandalonePluginListener::InitializePlugin(const std::string& name) {
    auto library = std::make_unique<platform::VessaLibrary>();
    {
        std::lock_guard lock(instanceMutex_);
        PluginEventListener* receiver = Object().GetComponent<PluginEventListener>();
        // Without a PluginEventListener on the object the weak pointer is empty, and MessageMethod
        // drops what arrives.
        _instance = receiver != nullptr ? receiver->WeakFromThis<PluginEventListener>()
                                        : std::weak_ptr<PluginEventListener>();
        instanceInbox_ = &GetEngine().Inbox();
        instanceOwner_ = this;
    }
    library->SetMessagingMethod(&StandalonePluginListener::MessageMethod);
    library->InitializeDetectionListener(name);
    library_ = std::move(library);
}

void StandalonePluginListener::MessageMethod(const char* target, const char* function, const char* content) {
    if (target == nullptr || function == nullptr) {
        return;
    }
    try {
        std::lock_guard lock(instanceMutex_);
        if (_instance.expired() || instanceInbox_ == nullptr) {
            return;
        }
        // Targets are looked up on the main thread, where the scene lives.
        instanceInbox_->Post({target, function, content != nullptr ? content : ""});
    } catch (...) {
        // Called from C: nothing may unwind into the library. The message is lost.
    }
}

PluginEventListener* StandalonePluginListener::Instance() {
    std::lock_guard lock(instanceMutex_);
    return _instance.lock().get();
}

} // namespace Havlora
