/*
 * Implements object handles that share ownership of the Java object but hold the bridge's state
 * weakly. Method calls and field reads pass through CheckUsable, then need a living bridge, then
 * are traced if tracing is on, and last reach the object.
 */
#include "platform/java/JavaObject.h"

#include <stdexcept>

#include "platform/java/JavaBridge.h"

namespace platform {

JavaObject::JavaObject(std::weak_ptr<void> bridgeState, std::shared_ptr<JavaInstance> object)
    : state_(std::move(bridgeState)), object_(std::move(object)) {}

// Releases this handle alone; copies keep their own reference and stay usable. Repeating it does
// no harm.
void JavaObject::Dispose() {
    disposed_ = true;
    object_.reset();
}

std::string JavaObject::ClassName() const {
    return object_ ? object_->ClassName() : std::string();
}

bool JavaObject::BelongsTo(const JavaBridge& bridge) const {
    auto state = state_.lock();
    // Compares state addresses, so an expired handle belongs to no bridge.
    return state != nullptr && state.get() == bridge.state_.get();
}

void JavaObject::CheckUsable() const {
    // Tested before the null check, because Dispose also empties object_ and a released handle
    // would otherwise be reported as a Java null.
    if (disposed_) {
        throw std::logic_error("call through a released Java object handle");
    }
    if (object_ == nullptr) {
        throw JavaException("java.lang.NullPointerException");
    }
}

JavaValue JavaObject::CallValue(const std::string& method, std::vector<JavaValue> arguments) const {
    CheckUsable();
    auto state = std::static_pointer_cast<JavaBridge::State>(state_.lock());
    if (state == nullptr) {
        throw JavaException("java.lang.IllegalStateException: the Java bridge is gone");
    }
    // The entry is written first, so it stays in the trace even when the object throws.
    if (state->tracing) {
        state->Record(JavaCallKind::Instance, object_->ClassName(), method, arguments,
                      object_->SecretArguments(method));
    }
    return object_->Call(method, arguments);
}

JavaValue JavaObject::GetValue(const std::string& field) const {
    CheckUsable();
    auto state = std::static_pointer_cast<JavaBridge::State>(state_.lock());
    if (state == nullptr) {
        throw JavaException("java.lang.IllegalStateException: the Java bridge is gone");
    }
    if (state->tracing) {
        state->Record(JavaCallKind::Field, object_->ClassName(), field, {});
    }
    return object_->GetField(field);
}

} // namespace platform
