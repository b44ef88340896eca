#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <tl/expected.hpp>

// Records are read and written with their declared field names as keys, in declaration order.
// Declare a record with
//   TOVIX_JSON_RECORD(Type, field1, field2, ...)
// next to it: missing keys keep the field's default, unknown keys are ignored, and a value of
// the wrong kind at any depth is a JsonError naming its path ("Levels[0]: expected an object").
// Works with both nlohmann::json and nlohmann::ordered_json.
#define TOVIX_JSON_RECORD(Type, ...)                                                                         \
    template <class BasicJsonType,                                                                           \
              nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0> \
    inline void to_json(BasicJsonType& nlohmann_json_j, const Type& nlohmann_json_t) {                       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                             \
    }                                                                                                        \
    template <class BasicJsonType,                                                                           \
              nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0> \
    inline void from_json(const BasicJsonType& nlohmann_json_j, Type& nlohmann_json_t) {                     \
        ::engine::json::detail::RequireObject(nlohmann_json_j);                                              \
        const Type nlohmann_json_default_obj{};                                                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TOVIX_JSON_FROM, __VA_ARGS__))                              \
    }

#define TOVIX_JSON_FROM(field)                                                                               \
    ::engine::json::detail::ReadField(nlohmann_json_j, #field, nlohmann_json_t.field,                        \
                                      nlohmann_json_default_obj.field);

namespace engine::json {

using Json = nlohmann::json;

// Deepest nesting of arrays and objects that outside JSON may have. What the app writes stays
// far below it; deeper text is refused before a document is built, so nothing that walks a
// document recursively can run out of stack.
inline constexpr std::size_t maxDepth = 64;

// A text that is not a JSON object of the record's shape. The path says where in the document,
// e.g. "Levels[0].MaskCount[2]"; it is empty for the document itself.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& reason) : JsonError({}, reason) {}
    JsonError(std::string path, std::string reason);

    // The same error as seen from the object holding this value under key, or from the array
    // holding it at index.
    JsonError InMember(std::string_view key) const;
    JsonError InItem(std::size_t index) const;

private:
    std::string path_;
    std::string reason_;
};

// A record read from outside input, or why it could not be read.
template <class T>
using Parsed = tl::expected<T, std::string>;

// False when an array or object of the text lies deeper than maxDepth; stops reading there.
// Only counts brackets outside strings, so it is exact for valid JSON and never lets a deeper
// text through to the parser.
bool WithinMaxDepth(std::string_view text);

// The reason given for a text nested deeper than maxDepth.
std::string TooDeepReason();

// Outside JSON text as a document, or why it is none. Text nested deeper than maxDepth is
// refused before anything is built.
template <class BasicJsonType = Json>
Parsed<BasicJsonType> Parse(std::string_view text) {
    if (!WithinMaxDepth(text)) {
        return tl::unexpected(TooDeepReason());
    }
    BasicJsonType document = BasicJsonType::parse(text, nullptr, false);
    if (document.is_discarded()) {
        return tl::unexpected(std::string("not valid JSON"));
    }
    return document;
}

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsTextKeyedMap : std::false_type {};
template <class T, class C, class A>
struct IsTextKeyedMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T, class H, class E, class A>
struct IsTextKeyedMap<std::unordered_map<std::string, T, H, E, A>> : std::true_type {};

template <class BasicJsonType>
void RequireObject(const BasicJsonType& value) {
    if (!value.is_object()) {
        throw JsonError("expected an object");
    }
}

// Reads one value as T, checking its kind first: a record, list or map of the wrong kind is an
// unreadable record, not an empty one. Numbers are range-checked before they are narrowed: a
// value that does not fit the field is an unreadable record, not a silent wrap.
template <class T, class BasicJsonType>
T CheckedGet(const BasicJsonType& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) {
            throw JsonError("expected true or false");
        }
        return value.template get<bool>();
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (!value.is_number()) {
            throw JsonError("expected a number");
        }
        if (value.is_number_float()) {
            double d = value.template get<double>();
            if (!std::isfinite(d) || d < static_cast<double>(std::numeric_limits<T>::lowest()) ||
                d > static_cast<double>(std::numeric_limits<T>::max())) {
                throw JsonError("number out of range");
            }
            if (std::is_integral_v<T> && std::trunc(d) != d) {
                throw JsonError("expected a whole number");
            }
        } else if constexpr (std::is_integral_v<T>) {
            // Every 64-bit integer fits a float field; integer fields are checked.
            bool fits = value.is_number_unsigned() ? std::in_range<T>(value.template get<std::uint64_t>())
                                                   : std::in_range<T>(value.template get<std::int64_t>());
            if (!fits) {
                throw JsonError("number out of range");
            }
        }
        return value.template get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) {
            throw JsonError("expected a string");
        }
        return value.template get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) {
            throw JsonError("expected an array");
        }
        T out;
        out.reserve(value.size());
        std::size_t index = 0;
        for (const auto& item : value) {
            try {
                out.push_back(CheckedGet<typename T::value_type>(item));
            } catch (const JsonError& e) {
                throw e.InItem(index);
            }
            ++index;
        }
        return out;
    } else if constexpr (IsTextKeyedMap<T>::value) {
        RequireObject(value);
        T out;
        for (const auto& [key, item] : value.items()) {
            try {
                out.emplace(key, CheckedGet<typename T::mapped_type>(item));
            } catch (const JsonError& e) {
                throw e.InMember(key);
            }
        }
        return out;
    } else {
        // Records check themselves; the library's own readers raise their own errors.
        try {
            return value.template get<T>();
        } catch (const nlohmann::detail::exception& e) {
            throw JsonError(e.what());
        }
    }
}

template <class BasicJsonType, class T>
void ReadField(const BasicJsonType& object, const char* key, T& field, const T& defaultValue) {
    auto it = object.find(key);
    if (it == object.end()) {
        field = defaultValue;
        return;
    }
    try {
        field = CheckedGet<T>(*it);
    } catch (const JsonError& e) {
        throw e.InMember(key);
    }
}

} // namespace detail

// Reads a document that should be a JSON object into a record, with the same checks as a text.
template <class T, class BasicJsonType>
requires nlohmann::detail::is_basic_json<BasicJsonType>::value Parsed<T>
TryFromJson(const BasicJsonType& document) {
    if (!document.is_object()) {
        return tl::unexpected(std::string("JSON text is not an object"));
    }
    // The record readers report a bad field by throwing; this is where that becomes a reason.
    try {
        return document.template get<T>();
    } catch (const JsonError& e) {
        return tl::unexpected(std::string(e.what()));
    } catch (const nlohmann::detail::exception& e) {
        return tl::unexpected(std::string(e.what()));
    }
}

// Reads a JSON object text into a record; for outside input, where a bad text is reported and
// dropped rather than raised.
template <class T>
Parsed<T> TryFromJson(std::string_view text) {
    return Parse(text).and_then([](const Json& document) { return TryFromJson<T>(document); });
}

// Parses a JSON object text into a record; anything else raises JsonError.
template <class T>
T FromJson(std::string_view text) {
    Parsed<T> record = TryFromJson<T>(text);
    if (!record) {
        throw JsonError(record.error());
    }
    return std::move(*record);
}

// Compact JSON text of a record, keys in declaration order.
template <class T>
std::string ToJson(const T& record) {
    return nlohmann::ordered_json(record).dump();
}

} // namespace engine::json
