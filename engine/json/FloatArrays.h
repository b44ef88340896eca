#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace engine::json {

// Reads JSON objects whose named members are arrays of numbers, without building a document:
// the detector's messages come every frame and carry nothing else. Every name must be there, an
// array of numbers that each fit a float; other members are skipped. One reader is reused for
// every text, so it keeps its buffers.
class FloatArraysReader {
public:
    FloatArraysReader();
    ~FloatArraysReader();
    FloatArraysReader(const FloatArraysReader&) = delete;
    FloatArraysReader& operator=(const FloatArraysReader&) = delete;

    // The arrays in the order of `names`, or why the text could not be read.
    Parsed<std::vector<std::vector<float>>> Read(std::string_view text,
                                                 std::span<const std::string_view> names);
    // The same into the caller's arrays, one per name, whose buffers are reused: a reader of a
    // message every frame allocates nothing once they are large enough. Why the text could not
    // be read, when it could not (the arrays then hold anything).
    std::optional<std::string> ReadInto(std::string_view text, std::span<const std::string_view> names,
                                        std::span<std::vector<float>* const> arrays);

private:
    struct Parser;
    std::unique_ptr<Parser> parser_;
};

} // namespace engine::json
