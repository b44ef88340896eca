#pragma once

#include <climits>
#include <optional>
#include <string>

#include "engine/settings/SettingsStore.h"

namespace engine {

// The int stored under the key; none when the key is absent or holds another type.
inline std::optional<int> StoredInt(const SettingsStore& settings, const std::string& key) {
    if (!settings.HasKey(key)) {
        return std::nullopt;
    }
    const int value = settings.GetInt(key, INT_MIN);
    // Read with two defaults: only a stored int answers the same to both.
    if (value == INT_MIN && settings.GetInt(key, INT_MAX) == INT_MAX) {
        return std::nullopt;
    }
    return value;
}

} // namespace engine
