// Feeds arbitrary bytes to the readers of the mounting screens' assets (the mock validator's
// state list, the error texts and pictures) and checks what a read asset holds: known states
// only, one value per key, the same texts again after writing and reading them, and a validator
// that never looks outside its list.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Require.h"
#include "app/onboarding/BrushMountingErrorSpriteMap.h"
#include "app/onboarding/BrushMountingErrorTranslationMap.h"
#include "app/onboarding/MockBrushMountingValidator.h"

namespace {

using TovixApp::BrushMountingState;
using TovixApp::BrushMountingStateNames;

bool Known(BrushMountingState state) {
    return BrushMountingStateNames.Name(state).has_value();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (auto mock = TovixApp::MockBrushMountingValidator::Read(text)) {
        for (const auto state : mock->brushStates) {
            Require(Known(state));
        }
        for (int reset = 0; reset < 3; ++reset) {
            mock->Reset();
            for (int look = 0; look < TovixApp::MockBrushMountingValidator::LooksBeforeState; ++look) {
                Require(Known(mock->DetectBrushMounting()));
            }
        }
    }

    if (const auto texts = TovixApp::BrushMountingErrorTranslationMap::Read(text)) {
        Require(texts->map.Keys().size() == texts->map.Values().size());
        for (const auto state : texts->map.Keys()) {
            Require(Known(state) && texts->GetErrorTranslationKeys(state).has_value());
        }
        const auto again =
            TovixApp::BrushMountingErrorTranslationMap::Read(engine::json::Json(texts->map).dump());
        Require(again && again->map.Keys() == texts->map.Keys() &&
                again->map.Values() == texts->map.Values());
    } else {
        Require(!texts.error().empty());
    }

    if (const auto pictures = TovixApp::BrushMountingErrorSpriteMap::Read(text)) {
        for (const auto state : pictures->map.Keys()) {
            Require(Known(state) && pictures->GetErrorTranslationKeys(state) != nullptr);
        }
    }
    return 0;
}
