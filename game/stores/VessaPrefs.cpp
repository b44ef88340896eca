/*
 * Passes each prefs call straight to the engine's settings store, with 0 or an empty string as the
 * fallback of a read.
 */
#include "game/stores/VessaPrefs.h"

#include "engine/Engine.h"

namespace Havlora {

bool VessaPrefs::HasKey(const std::string& key) {
    return engine_.Settings().HasKey(key);
}

void VessaPrefs::DeleteKey(const std::string& key) {
    engine_.Settings().DeleteKey(key);
}

void VessaPrefs::SetInt(const std::string& key, int val) {
    engine_.Settings().SetInt(key, val);
}

void VessaPrefs::SetString(const std::string& key, const std::string& val) {
    engine_.Settings().SetString(key, val);
}

int VessaPrefs::GetInt(const std::string& key) {
    // A stored 0 and the fallback look alike here; HasKey tells them apart.
    return engine_.Settings().GetInt(key, 0);
}

std::string VessaPrefs::GetString(const std::string& key) {
    return engine_.Settings().GetString(key, {});
}

} // namespace Havlora
