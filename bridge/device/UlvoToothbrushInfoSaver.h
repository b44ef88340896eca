#pragma once

#include <string>

#include "bridge/native/NativePayloads.h"
#include "engine/scene/Component.h"

namespace engine {
class SettingsStore;
}

namespace Havlora {

// The last toothbrush the user chose, kept in the global settings so it survives restarts.
class UlvoToothbrushInfoSaver : public engine::Component {
public:
    struct UlvoToothbrushInfo {
        ToothbrushResult Result;
        bool WasConnect = false; // whether that toothbrush reached the connected state

        static UlvoToothbrushInfo New() { return {}; }

        friend bool operator==(const UlvoToothbrushInfo&, const UlvoToothbrushInfo&) = default;
    };

    static constexpr const char* NameKey = "LastTBConnectionName";
    static constexpr const char* MacKey = "LastTBConnectionMac";
    static constexpr const char* SuccessKey = "LastTBConnectionSuccess";

    // The empty record while nothing was ever stored.
    static UlvoToothbrushInfo GetUlvoToothbrushInfo(const engine::SettingsStore& settings);
    // Writes all three keys and saves the store at once.
    static void RegisterUlvoInformation(engine::SettingsStore& settings, const std::string& name,
                                        const std::string& macadress, bool connectionState);
    static void RegisterUlvoInformation(engine::SettingsStore& settings, const UlvoToothbrushInfo& Infos);
};

} // namespace Havlora
