#pragma once

#include <string>

#include "engine/settings/SettingsValues.h"

namespace engine {

// Key-value settings of ints, floats and strings. A key holds one type at a time; reading it as
// another type gives the default.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Every key held, with its value, in key order.
    virtual SettingsValues Values() const = 0;
    // Makes every change so far durable.
    virtual void Save() = 0;
};

} // namespace engine
