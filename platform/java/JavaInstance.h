#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/java/JavaValue.h"

namespace platform {

// A Java class (its static side) or a Java object, as the phone side implements it. Calls
// arrive through JavaClass and JavaObject handles; what nobody implemented raises
// JavaException, as Java would.
class JavaInstance {
public:
    JavaInstance() = default;
    JavaInstance(const JavaInstance&) = delete;
    JavaInstance& operator=(const JavaInstance&) = delete;
    virtual ~JavaInstance() = default;

    // The fully qualified Java class name, e.g. "com.example.Thing".
    virtual std::string ClassName() const = 0;

    virtual JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments);
    virtual JavaValue GetField(const std::string& field);
    // Positions of the arguments of `method` that call traces must not show (passwords, codes).
    virtual std::vector<std::size_t> SecretArguments(const std::string& /*method*/) const { return {}; }
};

} // namespace platform
