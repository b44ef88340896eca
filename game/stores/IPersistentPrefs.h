#pragma once

#include <string>

namespace Havlora {

// The app's key-value settings: a key holds an int or a text at a time.
class IPersistentPrefs {
public:
    IPersistentPrefs() = default;
    IPersistentPrefs(const IPersistentPrefs&) = delete;
    IPersistentPrefs& operator=(const IPersistentPrefs&) = delete;
    virtual ~IPersistentPrefs() = default;

    // True when the key holds a value of either kind.
    virtual bool HasKey(const std::string& key) = 0;
    // A missing key is no error.
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void SetInt(const std::string& key, int val) = 0;
    virtual void SetString(const std::string& key, const std::string& val) = 0;
    // 0 when the key is missing or holds a text.
    virtual int GetInt(const std::string& key) = 0;
    // The empty text when the key is missing or holds an int.
    virtual std::string GetString(const std::string& key) = 0;
};

} // namespace Havlora
