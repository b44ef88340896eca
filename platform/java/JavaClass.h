#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/java/JavaObject.h"
#include "platform/java/JavaValue.h"

namespace platform {

class JavaBridge;
class JavaInstance;

// A handle on a registered Java class, for static calls and static field reads. The app
// releases it with Dispose() once done; a handle that goes out of scope is released too, so
// no path (a failed call included) leaves it open. Calls on a released handle are a mistake.
class JavaClass {
public:
    // Raises JavaException when no class of that name is registered.
    JavaClass(JavaBridge& bridge, const std::string& className);
    JavaClass(JavaClass&& other) noexcept;
    JavaClass& operator=(JavaClass&& other) noexcept;
    JavaClass(const JavaClass&) = delete;
    JavaClass& operator=(const JavaClass&) = delete;
    ~JavaClass();

    const std::string& Name() const { return name_; }
    bool IsDisposed() const { return disposed_; }
    void Dispose();

    JavaValue CallStaticValue(const std::string& method, std::vector<JavaValue> arguments);
    JavaValue GetStaticValue(const std::string& field);

    template <class R = void, class... A>
    R CallStatic(const std::string& method, A&&... arguments) {
        return Convert<R>(
            CallStaticValue(method, std::vector<JavaValue>{JavaValue(std::forward<A>(arguments))...}));
    }

    template <class R>
    R GetStatic(const std::string& field) {
        return Convert<R>(GetStaticValue(field));
    }

private:
    template <class R>
    R Convert(JavaValue value) const {
        return ConvertJavaResult<R>(state_, std::move(value));
    }

    std::weak_ptr<void> state_;
    std::shared_ptr<JavaInstance> class_;
    std::string name_;
    bool disposed_ = false;
};

} // namespace platform
