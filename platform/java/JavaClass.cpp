/*
 * Implements a move-only handle that finds its class once, at construction, and then calls it
 * directly. An open handle counts as one in the bridge's openClassHandles until Dispose, the
 * destructor or a move assignment releases it. Calls check the handle first, then the bridge, then
 * write the trace and forward to the class.
 */
#include "platform/java/JavaClass.h"

#include <stdexcept>

#include "platform/java/JavaBridge.h"

namespace platform {

namespace {

// The handle stores its state as void, and this cast restores the type. An expired state comes
// back as null, which callers must check.
std::shared_ptr<JavaBridge::State> Lock(const std::weak_ptr<void>& state) {
    return std::static_pointer_cast<JavaBridge::State>(state.lock());
}

} // namespace

JavaClass::JavaClass(JavaBridge& bridge, const std::string& className) : name_(className) {
    auto it = bridge.state_->classes.find(className);
    if (it == bridge.state_->classes.end()) {
        throw JavaException("java.lang.ClassNotFoundException: " + className);
    }
    class_ = it->second;
    state_ = bridge.state_;
    // Counted last, once the lookup has succeeded: a constructor that throws runs no destructor to
    // take the count back.
    bridge.state_->openClassHandles += 1;
}

// The source is marked disposed, so its destructor leaves the count alone and the moved handle
// still counts once.
JavaClass::JavaClass(JavaClass&& other) noexcept
    : state_(std::move(other.state_)), class_(std::move(other.class_)), name_(std::move(other.name_)),
      disposed_(std::exchange(other.disposed_, true)) {}

JavaClass& JavaClass::operator=(JavaClass&& other) noexcept {
    if (this != &other) {
        // Must come before state_ is overwritten, because releasing the old class needs the old
        // state to lower its count.
        Dispose();
        state_ = std::move(other.state_);
        class_ = std::move(other.class_);
        name_ = std::move(other.name_);
        disposed_ = std::exchange(other.disposed_, true);
    }
    return *this;
}

JavaClass::~JavaClass() {
    Dispose();
}

void JavaClass::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    class_.reset();
    // With the bridge gone there is no count left to lower, so release still succeeds.
    if (auto state = Lock(state_)) {
        state->openClassHandles -= 1;
    }
}

JavaValue JavaClass::CallStaticValue(const std::string& method, std::vector<JavaValue> arguments) {
    if (disposed_) {
        throw std::logic_error("static call " + method + " on released Java class handle " + name_);
    }
    auto state = Lock(state_);
    if (state == nullptr) {
        throw JavaException("java.lang.IllegalStateException: the Java bridge is gone");
    }
    // Recorded before the call, so a call that throws still shows in the trace.
    if (state->tracing) {
        state->Record(JavaCallKind::Static, name_, method, arguments, class_->SecretArguments(method));
    }
    return class_->Call(method, arguments);
}

JavaValue JavaClass::GetStaticValue(const std::string& field) {
    if (disposed_) {
        throw std::logic_error("static field " + field + " read on released Java class handle " + name_);
    }
    auto state = Lock(state_);
    if (state == nullptr) {
        throw JavaException("java.lang.IllegalStateException: the Java bridge is gone");
    }
    if (state->tracing) {
        state->Record(JavaCallKind::StaticField, name_, field, {});
    }
    return class_->GetField(field);
}

} // namespace platform
