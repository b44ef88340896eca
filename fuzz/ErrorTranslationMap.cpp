// Feeds arbitrary bytes to the error-map reader and checks what a read map holds: one value per
// key, every key a code the app names, and the same map again after writing and reading it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Require.h"
#include "app/onboarding/ErrorTranslationMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto map = TovixApp::ErrorTranslationMap::Read(text);
    if (!map) {
        Require(!map.error().empty());
        return 0;
    }
    Require(map->Keys().size() == map->Values().size());
    for (const auto code : map->Keys()) {
        Require(Havlora::FindConnectionErrorID(static_cast<std::int32_t>(code)).has_value());
    }
    const auto again = TovixApp::ErrorTranslationMap::Read(engine::json::Json(*map).dump());
    Require(again && again->Keys() == map->Keys() && again->Values() == map->Values());
    return 0;
}
