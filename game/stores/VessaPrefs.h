#pragma once

#include "engine/Forward.h"
#include "game/stores/IPersistentPrefs.h"

namespace Havlora {

// The engine's settings store as the app's prefs. Looks the store up on each call, so every
// instance over one engine sees the same data, even after the engine's store is replaced.
class VessaPrefs : public IPersistentPrefs {
public:
    explicit VessaPrefs(engine::Engine& engine) : engine_(engine) {}

    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void SetInt(const std::string& key, int val) override;
    void SetString(const std::string& key, const std::string& val) override;
    int GetInt(const std::string& key) override;
    std::string GetString(const std::string& key) override;

private:
    engine::Engine& engine_;
};

} // namespace Havlora
