#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Records are read and written with their declared field names as keys. Declare a record with
//   TOVIX_JSON_RECORD(Type, field1, field2, ...)
// next to it: missing keys keep the field's default, unknown keys are ignored.
#define TOVIX_JSON_RECORD(Type, ...) NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)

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

// Compact JSON text of a record.
template <class T>
std::string ToJson(const T& record) {
    return Json(record).dump();
}

} // namespace engine::json
