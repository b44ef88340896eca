/*
 * Builds the paths of JSON read errors and measures the nesting of raw text before it is parsed.
 * An error gains its path from the inside out: each enclosing reader catches it and throws a copy
 * with its own key or index in front.
 */
#include "engine/json/Json.h"

namespace engine::json {

namespace {

// Members are joined with a dot, items follow their array directly: "Levels[0].MaskCount[2]".
std::string Joined(std::string outer, const std::string& inner) {
    if (!inner.empty() && inner.front() != '[') {
        outer += '.';
    }
    return outer + inner;
}

} // namespace

// The base is initialised first, so the message is composed before path and reason are moved from.
JsonError::JsonError(std::string path, std::string reason)
    : std::runtime_error(path.empty() ? reason : path + ": " + reason), path_(std::move(path)),
      reason_(std::move(reason)) {}

JsonError JsonError::InMember(std::string_view key) const {
    return JsonError(Joined(std::string(key), path_), reason_);
}

// On an empty path, InItem(2) gives "[2]"; InMember("MaskCount") then gives "MaskCount[2]", and
// InItem(0) "[0].MaskCount[2]".
JsonError JsonError::InItem(std::size_t index) const {
    return JsonError(Joined("[" + std::to_string(index) + "]", path_), reason_);
}

bool WithinMaxDepth(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i; // the escaped character cannot end the string
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 64th open bracket passes, the 65th fails.
            if (++depth > maxDepth) {
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

std::string TooDeepReason() {
    return "nested deeper than " + std::to_string(maxDepth) + " levels";
}

} // namespace engine::json
