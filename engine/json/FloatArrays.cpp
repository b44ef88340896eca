#include "engine/json/FloatArrays.h"

#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

#include <simdjson.h>

namespace engine::json {

// The document parser picks the machine's fastest kernel when it runs, and checks the whole
// text before anything is read from it, its depth included: it keeps the bound it is given
// when it grows for a longer text.
struct FloatArraysReader::Parser {
    simdjson::dom::parser parser;
    std::vector<char> found; // per name, kept between texts
};

FloatArraysReader::FloatArraysReader() : parser_(std::make_unique<Parser>()) {
    constexpr std::size_t initialCapacity = 4096;
    if (parser_->parser.allocate(initialCapacity, maxDepth) != simdjson::SUCCESS) {
        throw std::bad_alloc();
    }
}

FloatArraysReader::~FloatArraysReader() = default;

namespace {

using Arrays = std::vector<std::vector<float>>;

std::string Reason(simdjson::error_code error) {
    if (error == simdjson::DEPTH_ERROR) {
        return TooDeepReason();
    }
    return std::string("not valid JSON: ") + simdjson::error_message(error);
}

// Fills `out` from one array of numbers; the reason when it is none.
std::optional<std::string> ReadArray(simdjson::dom::element value, std::string_view name,
                                     std::vector<float>& out) {
    simdjson::dom::array array;
    if (value.get_array().get(array) != simdjson::SUCCESS) {
        return "'" + std::string(name) + "' is not an array of numbers";
    }
    out.clear();
    out.reserve(array.size());
    for (simdjson::dom::element element : array) {
        double number = 0;
        if (element.get_double().get(number) != simdjson::SUCCESS) {
            return "'" + std::string(name) + "' holds a value that is not a number";
        }
        if (std::fabs(number) > std::numeric_limits<float>::max()) {
            return "'" + std::string(name) + "' holds " + std::to_string(number) + ", beyond a float";
        }
        out.push_back(static_cast<float>(number));
    }
    return std::nullopt;
}

} // namespace

Parsed<Arrays> FloatArraysReader::Read(std::string_view text, std::span<const std::string_view> names) {
    Arrays arrays(names.size());
    std::vector<std::vector<float>*> into;
    into.reserve(arrays.size());
    for (auto& array : arrays) {
        into.push_back(&array);
    }
    if (auto reason = ReadInto(text, names, into)) {
        return tl::unexpected(std::move(*reason));
    }
    return arrays;
}

std::optional<std::string> FloatArraysReader::ReadInto(std::string_view text,
                                                       std::span<const std::string_view> names,
                                                       std::span<std::vector<float>* const> arrays) {
    if (arrays.size() != names.size()) {
        throw std::invalid_argument("FloatArraysReader: one array is needed per name");
    }
    simdjson::dom::element document;
    if (auto error = parser_->parser.parse(text.data(), text.size()).get(document)) {
        return Reason(error);
    }
    simdjson::dom::object object;
    if (document.get_object().get(object) != simdjson::SUCCESS) {
        return std::string("JSON text is not an object");
    }
    std::vector<char>& found = parser_->found;
    found.assign(names.size(), 0);
    // A repeated member counts as its last, as the record readers take it.
    for (const auto field : object) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (field.key == names[i]) {
                if (auto reason = ReadArray(field.value, names[i], *arrays[i])) {
                    return reason;
                }
                found[i] = 1;
                break;
            }
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (found[i] == 0) {
            return "missing key '" + std::string(names[i]) + "'";
        }
    }
    return std::nullopt;
}

} // namespace engine::json
