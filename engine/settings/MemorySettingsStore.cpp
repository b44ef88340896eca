/*
 * Typed reads of the in-memory map, which go through ReadSetting, so a missing key or a value of
 * another type yields the caller's default.
 */
#include "engine/settings/MemorySettingsStore.h"

namespace engine {

int MemorySettingsStore::GetInt(const std::string& key, int defaultValue) const {
    return ReadSetting(values_, key, defaultValue);
}

float MemorySettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    return ReadSetting(values_, key, defaultValue);
}

std::string MemorySettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return ReadSetting(values_, key, defaultValue);
}

} // namespace engine
