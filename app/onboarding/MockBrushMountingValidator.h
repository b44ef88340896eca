#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/onboarding/IBrushMountingValidator.h"
#include "engine/json/Json.h"

namespace engine {
class Resources;
}

namespace TovixApp {

// A stand-in for the camera's mounting check, kept in an asset: after each Reset it reports
// Unknown until its 90th look, then the next state of brushStates, until the next Reset. The
// resets walk through the list and wrap around.
class MockBrushMountingValidator : public IBrushMountingValidator {
public:
    static constexpr const char* AssetPath = "config/onboarding/MockBrushMountingValidator.json";
    // The look after a reset at which the next state shows.
    static constexpr int LooksBeforeState = 90;

    // Starts the walk at the first state.
    void Init();
    void Reset() override;
    // An empty list keeps reporting what it reported last.
    BrushMountingState DetectBrushMounting() override;

    // Outside text {"brushStates": ["PoorMounting", "Good"]} (names or numbers) to a validator, or
    // the reason it is none.
    static engine::json::Parsed<MockBrushMountingValidator> Read(std::string_view text);
    // An asset that cannot be read is logged with its reason and reads as the default, [Good].
    static std::shared_ptr<MockBrushMountingValidator> Load(const engine::Resources& resources,
                                                            std::string_view path = AssetPath);

    std::vector<BrushMountingState> brushStates{BrushMountingState::Good};
    int brushStateIndex = 0;
    int remainingCount = 0;
    BrushMountingState displayedState = BrushMountingState::Unknown;
};

TOVIX_JSON_RECORD(MockBrushMountingValidator, brushStates)

} // namespace TovixApp
