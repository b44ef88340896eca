#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

// What a settings store holds: one typed value per key.
using SettingsValue = std::variant<int, float, std::string>;
using SettingsValues = std::map<std::string, SettingsValue>;

// The value of a key read as T; the default when the key is missing or holds another type.
template <class T>
T ReadSetting(const SettingsValues& values, const std::string& key, T defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) {
        return defaultValue;
    }
    if (const T* value = std::get_if<T>(&it->second)) {
        return *value;
    }
    return defaultValue;
}

} // namespace engine
