/*
 * Gives Java values their type names and trace text by visiting the variant that stores them.
 * Objects are described through their own ClassName, and arrays go through Join element by
 * element. Null has two stored forms, no value and an empty object pointer, and both are reported
 * as "null".
 */
#include "platform/java/JavaValue.h"

#include <fmt/format.h>

#include "platform/java/JavaInstance.h"
#include "platform/java/JavaObject.h"

namespace platform {

namespace {

// Writes items as "[1, 2]"; an empty array gives "[]".
template <class T>
std::string Join(const std::vector<T>& items) {
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i != 0) {
            text += ", ";
        }
        // Bytes are widened to int to print as numbers, not characters. They are unsigned here, so
        // 0xFF prints as 255.
        if constexpr (std::is_same_v<T, std::uint8_t>) {
            text += std::to_string(static_cast<int>(items[i]));
        } else if constexpr (std::is_same_v<T, JavaValue::Object>) {
            // Elements may be null, so the pointer is tested before ClassName is called.
            text += items[i] ? "<" + items[i]->ClassName() + ">" : "null";
        } else if constexpr (std::is_same_v<T, std::string>) {
            text += items[i];
        } else {
            // Reached by the int and float arrays.
            text += fmt::format("{}", items[i]);
        }
    }
    return text + "]";
}

// Merges several lambdas into one callable by inheriting their call operators, so that std::visit
// picks one by the stored type.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets the lambda types be deduced from the braces, since they can't be spelled out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

} // namespace

// A null handle leaves the value in its default empty state, so no null pointer is stored.
JavaValue::JavaValue(const JavaObject& object) {
    if (!object.IsNull()) {
        value_ = object.Instance();
    }
}

bool JavaValue::IsNull() const {
    if (std::holds_alternative<std::monostate>(value_)) {
        return true;
    }
    // get_if gives null when another type is stored, so a number or a string, even zero or empty,
    // is not null.
    const Object* object = std::get_if<Object>(&value_);
    return object != nullptr && *object == nullptr;
}

std::string JavaValue::TypeName() const {
    // There is no catch-all for arrays here: a new array type in Storage won't compile until it
    // gets a name, while the generic lambda in ToString would accept it.
    return std::visit(Overloaded{
                          [](std::monostate) -> std::string { return "null"; },
                          [](bool) -> std::string { return "boolean"; },
                          [](char16_t) -> std::string { return "char"; },
                          [](std::int32_t) -> std::string { return "int"; },
                          [](std::int64_t) -> std::string { return "long"; },
                          [](float) -> std::string { return "float"; },
                          [](double) -> std::string { return "double"; },
                          [](const std::string&) -> std::string { return "java.lang.String"; },
                          [](const Object& o) -> std::string { return o ? o->ClassName() : "null"; },
                          [](const std::vector<std::uint8_t>&) -> std::string { return "byte[]"; },
                          [](const std::vector<std::int32_t>&) -> std::string { return "int[]"; },
                          [](const std::vector<float>&) -> std::string { return "float[]"; },
                          [](const std::vector<std::string>&) -> std::string { return "java.lang.String[]"; },
                          [](const ObjectArray&) -> std::string { return "java.lang.Object[]"; },
                      },
                      value_);
}

// The typed lambdas win over the generic one on an exact match, which leaves just the arrays to
// Join.
std::string JavaValue::ToString() const {
    return std::visit(
        Overloaded{
            [](std::monostate) -> std::string { return "null"; },
            [](bool b) -> std::string { return b ? "true" : "false"; },
            [](char16_t c) -> std::string {
                return c < 0x80 ? std::string(1, static_cast<char>(c))
                                : fmt::format("\\u{:04x}", static_cast<unsigned>(c));
            },
            [](std::int32_t i) -> std::string { return std::to_string(i); },
            [](std::int64_t i) -> std::string { return std::to_string(i); },
            [](float f) -> std::string { return fmt::format("{}", f); },
            [](double d) -> std::string { return fmt::format("{}", d); },
            [](const std::string& s) -> std::string { return s; },
            [](const Object& o) -> std::string { return o ? "<" + o->ClassName() + ">" : "null"; },
            [](const auto& items) -> std::string { return Join(items); },
        },
        value_);
}

} // namespace platform
