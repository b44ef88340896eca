#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/java/JavaValue.h"

namespace platform {

class JavaBridge;
class JavaInstance;

// A handle on a Java object (a call result, a field, the current activity). Copies are
// separate handles on the same object. A null handle stands for a Java null; calling through
// it, or through a disposed handle, raises.
class JavaObject;
template <class R>
R ConvertJavaResult(const std::weak_ptr<void>& state, JavaValue value);

class JavaObject {
public:
    JavaObject() = default;
    // The bridge's state is held weakly: a handle that outlives its bridge reads as released.
    JavaObject(std::weak_ptr<void> bridgeState, std::shared_ptr<JavaInstance> object);

    bool IsNull() const { return object_ == nullptr; }
    explicit operator bool() const { return !IsNull(); }
    bool IsDisposed() const { return disposed_; }
    void Dispose();

    // The Java class name of the object; empty for null.
    std::string ClassName() const;
    const std::shared_ptr<JavaInstance>& Instance() const { return object_; }
    // Whether the handle came from that bridge and the bridge is still there.
    bool BelongsTo(const JavaBridge& bridge) const;

    JavaValue CallValue(const std::string& method, std::vector<JavaValue> arguments) const;
    JavaValue GetValue(const std::string& field) const;

    template <class R = void, class... A>
    R Call(const std::string& method, A&&... arguments) const {
        return Convert<R>(
            CallValue(method, std::vector<JavaValue>{JavaValue(std::forward<A>(arguments))...}));
    }

    template <class R>
    R Get(const std::string& field) const {
        return Convert<R>(GetValue(field));
    }

private:
    template <class R>
    R Convert(JavaValue value) const {
        return ConvertJavaResult<R>(state_, std::move(value));
    }

    void CheckUsable() const;

    std::weak_ptr<void> state_;
    std::shared_ptr<JavaInstance> object_;
    bool disposed_ = false;
};

// A call's result as the caller asked for it: nothing, a handle on a returned object (tied to
// the bridge state `state`), the raw value, or a plain value of that type.
template <class R>
R ConvertJavaResult(const std::weak_ptr<void>& state, JavaValue value) {
    if constexpr (std::is_void_v<R>) {
        return;
    } else if constexpr (std::is_same_v<R, JavaObject>) {
        return JavaObject(state, value.As<JavaValue::Object>());
    } else if constexpr (std::is_same_v<R, std::vector<JavaObject>>) {
        // An array of objects, one handle per element (null ones included); a null array has none.
        std::vector<JavaObject> handles;
        if (!value.IsNull()) {
            for (auto& element : value.As<JavaValue::ObjectArray>()) {
                handles.emplace_back(state, std::move(element));
            }
        }
        return handles;
    } else if constexpr (std::is_same_v<R, JavaValue>) {
        return value;
    } else {
        return value.As<R>();
    }
}

} // namespace platform
