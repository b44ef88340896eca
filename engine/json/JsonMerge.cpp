#include "engine/json/JsonMerge.h"

#include <algorithm>

namespace engine::json {

void MergeUnion(Json& target, const Json& patch) {
    if (patch.is_object() && target.is_object()) {
        for (const auto& [key, value] : patch.items()) {
            MergeUnion(target[key], value);
        }
        return;
    }
    if (patch.is_array() && target.is_array()) {
        // Checked against the growing list, so an item repeated in patch is added once.
        for (const Json& item : patch) {
            if (std::find(target.begin(), target.end(), item) == target.end()) {
                target.push_back(item);
            }
        }
        return;
    }
    target = patch;
}

} // namespace engine::json
