#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform {

class JavaInstance;
class JavaObject;

// A failure on the Java side: a missing class, method or field, a wrong result type, or an
// exception thrown by the called code.
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One argument or result of a Java call.
class JavaValue {
public:
    using Object = std::shared_ptr<JavaInstance>;
    // An array of Java objects; its elements may be null.
    using ObjectArray = std::vector<Object>;
    using Storage = std::variant<std::monostate, bool, char16_t, std::int32_t, std::int64_t, float, double,
                                 std::string, Object, std::vector<std::uint8_t>, std::vector<std::int32_t>,
                                 std::vector<float>, std::vector<std::string>, ObjectArray>;

    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool value) : value_(value) {}
    JavaValue(char16_t value) : value_(value) {}
    JavaValue(std::int32_t value) : value_(value) {}
    JavaValue(std::int64_t value) : value_(value) {}
    JavaValue(float value) : value_(value) {}
    JavaValue(double value) : value_(value) {}
    JavaValue(std::string value) : value_(std::move(value)) {}
    // A null C string is a Java null.
    JavaValue(const char* value) {
        if (value != nullptr) {
            value_ = std::string(value);
        }
    }
    JavaValue(Object value) : value_(std::move(value)) {}
    JavaValue(const JavaObject& object);
    JavaValue(std::vector<std::uint8_t> value) : value_(std::move(value)) {}
    JavaValue(std::vector<std::int32_t> value) : value_(std::move(value)) {}
    JavaValue(std::vector<float> value) : value_(std::move(value)) {}
    JavaValue(std::vector<std::string> value) : value_(std::move(value)) {}
    JavaValue(ObjectArray value) : value_(std::move(value)) {}

    const Storage& Get() const { return value_; }
    // A null object reference (or no value at all).
    bool IsNull() const;

    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(value_);
    }

    // The value as T; a value of another type raises JavaException, as a mistyped Java call would.
    template <class T>
    T As() const {
        if constexpr (std::is_same_v<T, Object>) {
            if (IsNull()) {
                return nullptr;
            }
        }
        if (const T* found = std::get_if<T>(&value_)) {
            return *found;
        }
        throw JavaException("java.lang.ClassCastException: " + TypeName() + " is not the expected type");
    }

    // Java-like type name: "null", "boolean", "int", "java.lang.String", "int[]", an object's class.
    std::string TypeName() const;
    // Text for call traces: numbers and booleans as written in Java, strings as they stand,
    // objects as their class name in angle brackets, arrays in brackets.
    std::string ToString() const;

    friend bool operator==(const JavaValue&, const JavaValue&) = default;

private:
    Storage value_;
};

} // namespace platform
