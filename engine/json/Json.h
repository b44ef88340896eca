#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Records are read and written with their declared field names as keys, in declaration order.
// Declare a record with
//   TOVIX_JSON_RECORD(Type, field1, field2, ...)
// next to it: missing keys keep the field's default, unknown keys are ignored. Works with both
// nlohmann::json and nlohmann::ordered_json.
#define TOVIX_JSON_RECORD(Type, ...)                                                                        \
    template <class BasicJsonType,                                                                          \
              nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0> \
    inline void to_json(BasicJsonType& nlohmann_json_j, const Type& nlohmann_json_t) {                      \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                            \
    }                                                                                                       \
    template <class BasicJsonType,                                                                          \
              nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0> \
    inline void from_json(const BasicJsonType& nlohmann_json_j, Type& nlohmann_json_t) {                    \
        const Type nlohmann_json_default_obj{};                                                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))             \
    }

namespace engine::json {

using Json = nlohmann::json;

// A text that is not a JSON object of the record's shape.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a JSON object text into a record; anything else raises JsonError.
template <class T>
T FromJson(std::string_view text) {
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        throw JsonError("not valid JSON");
    }
    if (!document.is_object()) {
        throw JsonError("JSON text is not an object");
    }
    try {
        return document.get<T>();
    } catch (const Json::exception& e) {
        throw JsonError(e.what());
    }
}

// Compact JSON text of a record, keys in declaration order.
template <class T>
std::string ToJson(const T& record) {
    return nlohmann::ordered_json(record).dump();
}

} // namespace engine::json
