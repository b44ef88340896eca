#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <tl/expected.hpp>

// Records are read and written with their declared field names as keys, in declaration order.
// Declare a record with
//   TOVIX_JSON_RECORD(Type, field1, field2, ...)
// next to it: missing keys keep the field's default, unknown keys are ignored. Works with both
// nlohmann::json and nlohmann::ordered_json.
#define TOVIX_JSON_RECORD(Type, ...)                                                                         \
    template <class BasicJsonType,                                                                           \
              nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0> \
    inline void to_json(BasicJsonType& nlohmann_json_j, const Type& nlohmann_json_t) {                       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                             \
    }                                                                                                        \
    template <class BasicJsonType,                                                                           \
              nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0> \
    inline void from_json(const BasicJsonType& nlohmann_json_j, Type& nlohmann_json_t) {                     \
        const Type nlohmann_json_default_obj{};                                                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TOVIX_JSON_FROM, __VA_ARGS__))                              \
    }

#define TOVIX_JSON_FROM(field)                                                                               \
    ::engine::json::detail::ReadField(nlohmann_json_j, #field, nlohmann_json_t.field,                        \
                                      nlohmann_json_default_obj.field);

namespace engine::json {

using Json = nlohmann::json;

// A text that is not a JSON object of the record's shape.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

template <class T>
struct IsNumberVector : std::false_type {};
template <class T, class A>
struct IsNumberVector<std::vector<T, A>> : std::bool_constant<std::is_arithmetic_v<T>> {};

// Numbers are range-checked before they are narrowed: a value that does not fit the field is an
// unreadable record, not a silent wrap.
template <class T, class BasicJsonType>
T CheckedGet(const BasicJsonType& value) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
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
            if (value.is_number() && !fits) {
                throw JsonError("number out of range");
            }
        }
        return value.template get<T>();
    } else if constexpr (IsNumberVector<T>::value) {
        if (!value.is_array()) {
            throw JsonError("expected an array");
        }
        T out;
        out.reserve(value.size());
        for (const auto& item : value) {
            out.push_back(CheckedGet<typename T::value_type>(item));
        }
        return out;
    } else {
        return value.template get<T>();
    }
}

template <class BasicJsonType, class T>
void ReadField(const BasicJsonType& object, const char* key, T& field, const T& defaultValue) {
    auto it = object.find(key);
    field = it == object.end() ? defaultValue : CheckedGet<T>(*it);
}

} // namespace detail

// A record read from outside input, or why it could not be read.
template <class T>
using Parsed = tl::expected<T, std::string>;

// Reads a JSON object text into a record; for outside input, where a bad text is reported and
// dropped rather than raised.
template <class T>
Parsed<T> TryFromJson(std::string_view text) {
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        return tl::unexpected(std::string("not valid JSON"));
    }
    if (!document.is_object()) {
        return tl::unexpected(std::string("JSON text is not an object"));
    }
    // The record readers report a bad field by throwing; this is where that becomes a reason.
    try {
        return document.get<T>();
    } catch (const JsonError& e) {
        return tl::unexpected(std::string(e.what()));
    } catch (const Json::exception& e) {
        return tl::unexpected(std::string(e.what()));
    }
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
