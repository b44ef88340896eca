#pragma once

#include "engine/settings/MemorySettingsStore.h"
#include "game/stores/IPersistentPrefs.h"

namespace Havlora {

// Prefs that live and die with the object, for tests. Same contract as VessaPrefs, a missing
// text included, so code tested over it behaves as it does over the real store.
class InMemoryPrefs : public IPersistentPrefs {
public:
    bool HasKey(const std::string& key) override { return values_.HasKey(key); }
    void DeleteKey(const std::string& key) override { values_.DeleteKey(key); }
    void SetInt(const std::string& key, int val) override { values_.SetInt(key, val); }
    void SetString(const std::string& key, const std::string& val) override { values_.SetString(key, val); }
    int GetInt(const std::string& key) override { return values_.GetInt(key, 0); }
    std::string GetString(const std::string& key) override { return values_.GetString(key, {}); }

private:
    engine::MemorySettingsStore values_;
};

} // namespace Havlora
