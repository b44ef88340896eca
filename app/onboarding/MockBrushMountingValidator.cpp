/*
 * Plays back a configured list of mounting states in place of a real detection. Reset arms a
 * countdown, each DetectBrushMounting call lowers it, and the call that finds it at 1 takes the
 * next state from the list. Load builds the validator from an asset through Read.
 */
#include "app/onboarding/MockBrushMountingValidator.h"

#include <utility>

#include "app/onboarding/BrushMountingAssets.h"

namespace TovixApp {

void MockBrushMountingValidator::Init() {
    brushStateIndex = 0;
}

void MockBrushMountingValidator::Reset() {
    // brushStateIndex is left alone, so the next countdown goes on in the list.
    remainingCount = LooksBeforeState;
    displayedState = BrushMountingState::Unknown;
}

BrushMountingState MockBrushMountingValidator::DetectBrushMounting() {
    const int before = remainingCount;
    // Held at 0 once passed, so a screen left open for long never wraps the count.
    if (remainingCount > 0) {
        --remainingCount;
    }
    // After a Reset the 90th call finds 1 here; before the first Reset the count is 0 and Unknown
    // stays.
    if (before != 1 || brushStates.empty()) {
        return displayedState;
    }
    const int count = static_cast<int>(brushStates.size());
    // The list may have been shortened since the index was taken.
    const int index = ((brushStateIndex % count) + count) % count;
    // An index of -1 with three states gives 2, the last one.
    displayedState = brushStates[static_cast<std::size_t>(index)];
    brushStateIndex = (index + 1) % count;
    return displayedState;
}

engine::json::Parsed<MockBrushMountingValidator> MockBrushMountingValidator::Read(std::string_view text) {
    return engine::json::TryFromJson<MockBrushMountingValidator>(text);
}

std::shared_ptr<MockBrushMountingValidator>
MockBrushMountingValidator::Load(const engine::Resources& resources, std::string_view path) {
    auto read = BrushMountingAssets::Load(resources, path, "Mock brush mounting validator", &Read);
    return std::make_shared<MockBrushMountingValidator>(read ? std::move(*read)
                                                             : MockBrushMountingValidator{});
}

} // namespace TovixApp
