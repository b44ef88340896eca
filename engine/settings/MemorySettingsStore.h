/*
 * Keeps settings in a map that lives as long as the object, behind the same interface as a durable
 * store. Setters write straight into the map and getters read it back by type.
 */
#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/settings/SettingsStore.h"
#include "engine/settings/SettingsValues.h"

namespace engine {

// The in-memory twin of the settings file, for tests and for runs that keep nothing.
class MemorySettingsStore : public SettingsStore {
public:
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    // Assignment replaces the old value and its type: after SetInt with 3 and SetFloat with 0.5 on
    // one key, GetInt gives its default.
    void SetInt(const std::string& key, int value) override { values_[key] = value; }
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    bool HasKey(const std::string& key) const override { return values_.contains(key); }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    SettingsValues Values() const override { return values_; }
    void DeleteAll() override { values_.clear(); }
    void Save() override {}

private:
    SettingsValues values_;
};

} // namespace engine
